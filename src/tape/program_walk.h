#pragma once
// Walks over the program from BP: the END that closes it and its checksum.
struct Machine;

// Sets programEnd to the cell of the END found from BP + offset (32767 and the
// overflow lamp when there is none below 32512; a tetrad outside 0..15 lights
// the lamp and leaves programEnd as it was).
void findProgramEnd(Machine& m, int offset);
// Checksum of the program from BP + offset up to its END: the sum of both
// tetrads of every byte before the END (also sets programEnd). Without an END
// the lamp is lit and the sum runs up to the system area; a bad tetrad gives
// -999999. The result is also kept in tape.checksum.
int programChecksum(Machine& m, int offset);

// The offset that VERX, LOADX and SAVEX take from X (normalised first): the
// whole part of X + eps for 1 <= |X| < 100000, else 0 (with the overflow lamp
// for |X| >= 100000 and for BP + offset < 0).
int offsetFromX(Machine& m, double eps);
