#pragma once
// Edit mode of the front panel: the address and code display, stepping
// through memory, storing bytes typed as digit pairs, jumping to an address
// relative to BP, and inserting and deleting instruction bytes.
struct Machine;

// An edit-mode key of a stopped machine; false for a key edit mode ignores.
bool editKey(Machine& m, int vk);
// PC limited to 0..32767; line 1 the absolute address, line 2 the address
// relative to BP and the byte at PC.
void showEditDisplay(Machine& m);
// The byte at PC becomes GO and the program up to its END moves up one cell.
void insertByte(Machine& m);
// The byte at PC goes; the program up to its END moves down one cell.
void deleteByte(Machine& m);
