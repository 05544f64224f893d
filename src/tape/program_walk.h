#pragma once
// Walks over the program from BP: the END that closes it and its checksum.
struct Machine;

// Sets programEnd to the cell of the END found from BP + offset.
void findProgramEnd(Machine& m, int offset);
// Checksum of the program from BP + offset up to its END (also sets programEnd).
int programChecksum(Machine& m, int offset);
