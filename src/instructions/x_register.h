#pragma once
// Operations on X shared by many instruction families.
struct Machine;

// Ends any number entry in progress.
void endEntry(Machine& m);
// NORM: ends the entry, shifts X's mantissa so that t1 is nonzero (adjusting
// the exponent), loads dbl_X and mirrors X. Returns false when X held a
// negative tetrad (the lamp is lit and the run stops).
bool normalizeX(Machine& m);
