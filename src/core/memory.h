#pragma once
// Cells, address words, pages and segments of the 32 K address space.
struct Machine;

// There is no cell 32768: every address is taken modulo 32768 before it
// reaches memory, so a word or a second instruction byte at 32767 reads cell 0.
inline int wrapAddress(int a) { return a & 0x7FFF; }

int readAddressWord(const Machine& m, int a);
void writeAddressWord(Machine& m, int a, int v, int flag);
// Flag bit (weight 8 of the first tetrad) of the word at a.
int addressWordFlag(const Machine& m, int a);
// Writes PC and programMode into the PC word (R15) and mirrors it.
void writePCWord(Machine& m);

// Copies num cells from addr to the pages that show the same segment.
void mirrorWrite(Machine& m, int addr, int num);
// Calls mirrorWrite only when pages share a segment (the common fast path).
inline void mirrored(Machine& m, int addr, int num);

int classifyEqSeg(int p0, int p1, int p2, int p3);
void switchSegments(Machine& m);
// 128 K -> 32 K: pages back to 12..15 without copying.
void setMemoryMode(Machine& m, int mode128);
// Full memory reset: every tetrad of memory and of the segment store := 15.
void clearMemory(Machine& m);

#include "core/machine.h"
inline void mirrored(Machine& m, int addr, int num) {
  if (m.EqSeg > 0) mirrorWrite(m, addr, num);
}
