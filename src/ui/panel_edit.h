#pragma once
// Edit mode of the front panel: the address and code display and the program
// edits (store, insert, delete).
struct Machine;

// The program base: BP as an address word.
int panelBase(const Machine& m);
// PC limited to 0..32767; line 1 the absolute address, line 2 the address
// relative to BP and the byte at PC.
void showEditDisplay(Machine& m);
// The four tetrad lamps show v's bits (weights 8, 4, 2, 1); dark for v < 0.
void showTetradLamps(Machine& m, int v);
// The byte at PC becomes GO and the program up to its END moves up one cell.
void insertByte(Machine& m);
// The byte at PC goes; the program up to its END moves down one cell.
void deleteByte(Machine& m);
