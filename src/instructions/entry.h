#pragma once
// Number entry: digits, point, exponent and sign keyed into X.
struct Machine;

// Clears the entry state (digit count 0, point position -1, exponent entry 0).
void resetNumberEntry(Machine& m);
