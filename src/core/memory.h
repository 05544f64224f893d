#pragma once
// Cells, address words, pages and segments of the 32 K address space.
//
// A cell holds one byte as two tetrads, kept apart in memB and memA:
//
//   memB[a]  memA[a]
//   +------+------+
//   |  B   |  A   |    byte = 16 B + A, code (tapes, messages) = 100 B + A;
//   +------+------+    15 is the blank tetrad, a cleared cell is B = A = 15
//
//   pages:  P0 0..8191 | P1 8192..16383 | P2 16384..24575 | P3 24576..32767
//   In the 128 K mode each page shows one of 16 segments; pages that show
//   the same segment are kept equal by mirrorWrite.

#include "core/host.h"

struct Machine;

// There is no cell 32768: every address is taken modulo 32768 before it
// reaches memory, so a word or a second instruction byte at 32767 reads cell 0.
inline int wrapAddress(int a) { return a & 0x7FFF; }

int readAddressWord(const Machine& m, int a);
void writeAddressWord(Machine& m, int a, int v, int flag);
// Flag bit (weight 8 of the first tetrad) of the word at a.
int addressWordFlag(const Machine& m, int a);
// Writes PC and programMode into the PC word (R15) and mirrors it.
inline void writePCWord(Machine& m);

// Copies num cells from addr to the pages that show the same segment, and
// forgets the decoded instructions over the cells and their copies.
void mirrorWrite(Machine& m, int addr, int num);
// mirrored for the two cells of a word (a register's, mostly).
void mirrorCellPair(Machine& m, int addr);
// mirrorCellPair for the word raw just stored at addr: its tetrads go to the
// partner pages as they are, without reading the two cells back. The inline
// form is for the one or two places where the call itself is the cost.
void mirrorStoredWord(Machine& m, int addr, int raw);
inline void mirrorStoredWordInline(Machine& m, int addr, int raw);
// The one write hook: num cells from addr were written. The decoded
// instructions over them are forgotten, a watched cell among them is noted
// (cellsWritten), and the cells are mirrored (with the partner cells
// forgotten and noted as well) when pages share a segment.
inline void mirrored(Machine& m, int addr, int num);

int classifyEqSeg(int p0, int p1, int p2, int p3);
void switchSegments(Machine& m);
// 128 K -> 32 K: pages back to 12..15 without copying.
void setMemoryMode(Machine& m, int mode128);
// Full memory reset: every tetrad of memory and of the segment store := 15.
void clearMemory(Machine& m);

#include "core/machine.h"
#include "core/mirror_partners.h"
#include "core/watch_marks.h"
// What every store comes to: the decoded instructions over the cells go, and
// a watched cell among them says it was written.
inline void cellsWritten(Machine& m, int first, int count) {
  // Inside the system area: nothing is decoded, walked or marked there.
  if (first >= kSystemAreaStart && count >= 1 && count <= kMemCells - first) return;
  m.decoded.forget(first, count);
  if (m.watchMarks) [[unlikely]]
    m.watchMarks->note(first, count);
}
// Memory changed without naming cells: nothing decoded stays, every watch is
// compared.
inline void memoryReplaced(Machine& m) {
  m.decoded.flush();
  if (m.watchMarks) m.watchMarks->setWritten(true);
}
inline void mirrored(Machine& m, int addr, int num) {
  cellsWritten(m, addr, num);
  if (m.EqSeg > 0) mirrorWrite(m, addr, num);
}
// The PC word's four tetrads into its cells and, when pages share a segment,
// straight into the same cells of the partner pages: what mirrorWrite would
// copy there, without reading back the cells just stored.
inline void storePCWord(Machine& m, int b0, int a0, int b1, int a1) {
  auto put = [&](int cell) {
    m.memB[cell] = b0;
    m.memA[cell] = a0;
    m.memB[cell + 1] = b1;
    m.memA[cell + 1] = a1;
  };
  put(kCellPCWord);
  if (m.EqSeg <= 0) return;
  if (!mirror_detail::knownEqSeg(m.EqSeg)) {
    mirrorWrite(m, kCellPCWord, 2);
    return;
  }
  constexpr int page = kCellPCWord / kPageCells;
  m.c_P = m.c_PP = page;
  const mirror_detail::PartnerDeltas& d = mirror_detail::kPartners[m.EqSeg][page];
  for (int k = 0; k < d.count; ++k) put(kCellPCWord + d.delta[k]);
}

inline void mirrorStoredWordInline(Machine& m, int addr, int raw) {
  const unsigned first = addr;
  if (first < unsigned(kDecodeEnd)) [[unlikely]] {
    mirrorCellPair(m, addr);  // cells that may hold decoded code: the general road
    return;
  }
  if (first >= unsigned(kMemCells) || first / kPageCells != (first + 1) / kPageCells ||
      !mirror_detail::knownEqSeg(m.EqSeg)) {
    mirrorCellPair(m, addr);  // across pages, outside memory: the general road
    return;
  }
  m.c_P = m.c_PP = addr / kPageCells;
  const mirror_detail::PartnerDeltas& d = mirror_detail::kPartners[m.EqSeg][addr / kPageCells];
  const int b0 = (raw >> 12) & 15, a0 = (raw >> 8) & 15, b1 = (raw >> 4) & 15, a1 = raw & 15;
  for (int k = 0; k < d.count; ++k) {
    const int cell = addr + d.delta[k];
    m.memB[cell] = b0;
    m.memA[cell] = a0;
    m.memB[cell + 1] = b1;
    m.memA[cell + 1] = a1;
  }
}

// writePCWord with PC's value at hand: pc is the value that m.PC holds.
inline void writePCWord(Machine& m, int pc) {
  // writeAddressWord for a 15-bit PC, in shifts: this runs after every instruction.
  pc = m.PC = wrapAddress(pc);
  storePCWord(m, (pc >> 12) + (m.programMode ? 8 : 0), (pc >> 8) & 15, (pc >> 4) & 15, pc & 15);
}
inline void writePCWord(Machine& m) { writePCWord(m, m.PC); }
