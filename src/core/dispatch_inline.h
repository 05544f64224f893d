#pragma once
// Fetch and dispatch of one instruction, inline for the run loop, which does
// this for every instruction: the two bytes at PC are split into the tetrads
// B1 A1 B2 A2, the opcode tables give the instruction's entry, and the entry's
// handler runs; the entry's flags say whether the dispatcher moves PC past the
// instruction and raises jumpTaken.
#include "core/machine.h"
#include "core/memory.h"
#include "core/opcodes.h"

namespace dispatch_detail {

// The tables, built before main; the run loop reads them without asking.
extern const OpTables& kTables;

// The rare notice out of line, so that the common road stays short.
[[gnu::cold, gnu::noinline]] void noticeModeVA(Machine& m);

inline void fetch(Machine& m) {
  int pc = wrapAddress(m.PC);
  int next = wrapAddress(m.PC + 1);
  m.B1 = m.memB[pc];
  m.A1 = m.memA[pc];
  m.B2 = m.memB[next];
  m.A2 = m.memA[next];
  m.B1A1 = 100 * m.B1 + m.A1;
  m.B2A2 = 100 * m.B2 + m.A2;
  m.formerPC = m.lastPC;
  m.lastPC = m.PC;
  m.twoByte = isTwoByte(m.B1) ? 1 : 0;
}

inline void runEntry(Machine& m, const OpEntry& e, int length) {
  if (e.flags & OP_VA_NOTICE) noticeModeVA(m);
  if (e.handler) e.handler(m);
  if (!(e.flags & OP_OWN_PC)) m.PC += length;
  if (e.flags & OP_JUMP) m.jumpTaken = 1;
}

// Tetrads are masked so that a cell holding a value outside 0..15 still
// selects an entry inside the tables.
inline int code(int hi, int lo) { return 16 * (hi & 15) + (lo & 15); }

inline void dispatchOne(Machine& m) { runEntry(m, kTables.main[code(m.B1, m.A1)], 1); }

inline void dispatchTwo(Machine& m) {
  if (m.B1 == 4 && m.A1 == 12)
    runEntry(m, kTables.group12[code(m.B2, m.A2)], 2);
  else if (m.B1 == 4 && m.A1 == 13)
    runEntry(m, kTables.group13[m.B2 & 15], 2);
  else
    runEntry(m, kTables.main[code(m.B1, m.A1)], 2);
}

inline void fetchAndDispatch(Machine& m) {
  fetch(m);
  if (m.twoByte)
    dispatchTwo(m);
  else
    dispatchOne(m);
}

}  // namespace dispatch_detail
