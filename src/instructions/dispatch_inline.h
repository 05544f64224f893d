#pragma once
// Fetch and dispatch of one instruction, inline for the run loop, which does
// this for every instruction: the two bytes at PC are split into the tetrads
// B1 A1 B2 A2, the opcode tables give the instruction's entry, and the entry's
// handler runs; the entry's flags say whether the dispatcher moves PC past the
// instruction and raises jumpTaken.
#include "core/machine.h"
#include "core/memory.h"
#include "instructions/opcodes.h"

namespace dispatch_detail {

// What the dispatcher needs of an entry. The handler is never null (an entry
// without one gets a handler that does nothing). A few branches also have a
// form that takes PC and the second byte's tetrads as arguments and returns
// the new PC: with it, the run loop's chain from one PC to the next stays in
// registers instead of passing through the fields of the machine.
using BranchHandler = int (*)(Machine& m, int pc, int b2, int a2);
struct alignas(32) RunEntry {
  Handler handler;
  BranchHandler branch;
  uint32_t flags;
};
struct RunTables {
  RunEntry main[256];
  RunEntry group12[256];
  RunEntry group13[16];
};

// Made from the opcode tables before main; the run loop reads it without asking.
extern const RunTables kRunTables;

// The rare notice out of line, so that the common road stays short.
[[gnu::cold, gnu::noinline]] void noticeModeVA(Machine& m);
// An entry that sets PC itself or raises jumpTaken, out of line: then the
// common road keeps nothing but the machine across the handler's call, and
// saves and restores that many fewer registers.
[[gnu::noinline]] int runFlaggedEntry(Machine& m, Handler handler, uint32_t flags, int length);

// The instruction's address (PC as it stood) and its tetrads, as fetch stored
// them into the machine.
struct Fetched {
  int pc, b1, a1, b2, a2;
};

// The fields of the machine that name the instruction about to run.
[[gnu::always_inline]] inline void noteFetched(Machine& m, const Fetched& f, int twoByte) {
  m.B1 = f.b1;
  m.A1 = f.a1;
  m.B2 = f.b2;
  m.A2 = f.a2;
  m.formerPC = m.lastPC;
  m.lastPC = f.pc;
  m.twoByte = twoByte;
}

inline Fetched fetch(Machine& m) {
  const Fetched f{m.PC, m.memB[wrapAddress(m.PC)], m.memA[wrapAddress(m.PC)], m.memB[wrapAddress(m.PC + 1)],
                  m.memA[wrapAddress(m.PC + 1)]};
  noteFetched(m, f, isTwoByte(f.b1) ? 1 : 0);
  return f;
}

// Returns PC after the instruction (not yet wrapped). An instruction that
// leaves PC to the dispatcher hands the new value on in a register, so that the
// PC word after it is written without reading PC back from memory.
inline int runEntry(Machine& m, const RunEntry& e, int length, const Fetched& f) {
  const uint32_t flags = e.flags;
  if (flags & OP_VA_NOTICE) noticeModeVA(m);
  if (e.branch) {
    // Entries with a branch form set PC themselves and are jumps (dispatch.cpp).
    const int pc = e.branch(m, f.pc, f.b2, f.a2);
    m.jumpTaken = 1;
    return pc;
  }
  if (flags & (OP_OWN_PC | OP_JUMP)) return runFlaggedEntry(m, e.handler, flags, length);
  e.handler(m);
  const int pc = m.PC + length;
  m.PC = pc;
  return pc;
}

// Tetrads are masked so that a cell holding a value outside 0..15 still
// selects an entry inside the tables.
inline int code(int hi, int lo) { return 16 * (hi & 15) + (lo & 15); }

inline int dispatchOne(Machine& m, const Fetched& f) {
  return runEntry(m, kRunTables.main[code(f.b1, f.a1)], 1, f);
}

// The groups under 4C and 4D (their entry chosen by the second byte), out of
// line: inline, their table arithmetic made the common road save more
// registers for every instruction.
[[gnu::noinline]] int dispatchGroup(Machine& m, int pc, int a1, int b2, int a2);

inline int dispatchTwo(Machine& m, const Fetched& f) {
  if (opensGroup(f.b1, f.a1)) return dispatchGroup(m, f.pc, f.a1, f.b2, f.a2);
  return runEntry(m, kRunTables.main[code(f.b1, f.a1)], 2, f);
}

// The instruction at PC not yet decoded (or where nothing is decoded): read,
// decoded, remembered where it may be, and run. Returns PC after it.
[[gnu::noinline]] int decodeAndDispatch(Machine& m);
// The re-decode check of an entry about to run (DecodeCache::check).
[[gnu::cold, gnu::noinline]] void checkDecoded(Machine& m, const DecodedInstruction& d);

// Returns PC after the instruction, as runEntry: the decoded entry at PC when
// there is one, with the fields that fetch would set.
inline int fetchAndDispatch(Machine& m) {
  const int at = wrapAddress(m.PC);
  if (at >= kDecodeEnd) [[unlikely]]
    return decodeAndDispatch(m);
  // Read field by field (a copy of the whole entry would go through the
  // stack and make every later field wait for it).
  const DecodedInstruction& d = m.decoded.at[at];
  const dispatch_detail::RunEntry* entry = d.entry;
  if (!entry) [[unlikely]]
    return decodeAndDispatch(m);
  if (m.decoded.check) [[unlikely]]
    checkDecoded(m, d);
  const Fetched f{m.PC, d.b1, d.a1, d.b2, d.a2};
  const int length = d.length;
  noteFetched(m, f, length - 1);
  return runEntry(m, *entry, length, f);
}

}  // namespace dispatch_detail
