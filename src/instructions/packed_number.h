#pragma once
// The packed form of a 16-tetrad number in 8 cells (the RR layout): cells 0..5
// hold t1..t12 two per cell (odd digit high), cell 6 holds t0 and t13, cell 7
// t14 and t15. row is X's or Y's tetrad row (memA or memB of 32752).
struct Machine;

// Packs row into the 8 cells from a (wrapping past 32767) and mirrors them.
void packNumber(Machine& m, const int* row, int a);
// Unpacks the 8 cells from a (wrapping past 32767) into row and mirrors X/Y.
void unpackNumber(Machine& m, int* row, int a);
