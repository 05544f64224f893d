// The packed form of a number in eight cells (MOV X,RR and MOV RR,X): two
// digits per cell, then the signs and the exponent.
#include "instructions/packed_number.h"

#include "core/machine.h"
#include "core/register_file.h"

void packNumber(Machine& m, const int* row, int a) {
  for (int i = 0; i < 6; ++i) {
    const int c = wrapAddress(a + i);
    m.memB[c] = row[2 * i + 1];
    m.memA[c] = row[2 * i + 2];
  }
  m.memB[wrapAddress(a + 6)] = row[0];
  m.memA[wrapAddress(a + 6)] = row[13];
  m.memB[wrapAddress(a + 7)] = row[14];
  m.memA[wrapAddress(a + 7)] = row[15];
  mirroredWrapped(m, a, 8);
}

void unpackNumber(Machine& m, int* row, int a) {
  for (int i = 0; i < 6; ++i) {
    const int c = wrapAddress(a + i);
    row[2 * i + 1] = m.memB[c];
    row[2 * i + 2] = m.memA[c];
  }
  row[0] = m.memB[wrapAddress(a + 6)];
  row[13] = m.memA[wrapAddress(a + 6)];
  row[14] = m.memB[wrapAddress(a + 7)];
  row[15] = m.memA[wrapAddress(a + 7)];
  mirrored(m, kCellXY, 16);
}
