// Fetch and dispatch for the panel, the instructions that execute another
// instruction, and the tests; the run loop uses the inline forms directly.
#include "instructions/dispatch.h"

#include <algorithm>
#include <iterator>

#include "core/notice.h"
#include "instructions/dispatch_inline.h"
#include "instructions/handlers.h"

namespace dispatch_detail {

namespace {

void advanceOnly(Machine&) {}

// The branches with a register form; each one's handler does the same
// through its branch form.
struct BranchForm {
  Handler handler;
  BranchHandler branch;
};
constexpr BranchForm kBranchForms[] = {
    {op::brBack, op::brBackAt},
    {op::brFwd, op::brFwdAt},
    {op::sobz, op::sobzAt},
};

// A branch form stands in for its handler only in an entry that sets PC
// itself and counts as a jump, which is what the run loop takes a branch form
// to be.
RunEntry runEntryOf(const OpEntry& e) {
  RunEntry r{e.handler ? e.handler : advanceOnly, nullptr, e.flags};
  const bool jumpOwningPC = (e.flags & (OP_OWN_PC | OP_JUMP)) == (OP_OWN_PC | OP_JUMP);
  for (const BranchForm& b : kBranchForms)
    if (e.handler == b.handler && jumpOwningPC) r.branch = b.branch;
  return r;
}

RunTables makeRunTables() {
  const OpTables& t = opTables();
  RunTables r{};
  std::transform(std::begin(t.main), std::end(t.main), r.main, runEntryOf);
  std::transform(std::begin(t.group12), std::end(t.group12), r.group12, runEntryOf);
  std::transform(std::begin(t.group13), std::end(t.group13), r.group13, runEntryOf);
  return r;
}

}  // namespace

const RunTables kRunTables = makeRunTables();

int runFlaggedEntry(Machine& m, Handler handler, uint32_t flags, int length) {
  handler(m);
  if (flags & OP_JUMP) m.jumpTaken = 1;
  if (flags & OP_OWN_PC) return m.PC;
  const int pc = m.PC + length;
  m.PC = pc;
  return pc;
}

int dispatchGroup(Machine& m, int pc, int a1, int b2, int a2) {
  const Fetched f{pc, 4, a1, b2, a2};
  return runEntry(m, entryIn(kRunTables, 4, a1, b2, a2), 2, f);
}

void noticeModeVA(Machine& m) {
  detectedNotice(m, "mode V or A of inp-out-commands detected. Show again?");
}

}  // namespace dispatch_detail

using namespace dispatch_detail;

namespace {

// The instruction as fetch left it in the machine.
Fetched fetchedOf(const Machine& m) { return {m.PC, m.B1, m.A1, m.B2, m.A2}; }

}  // namespace

void fetchInstruction(Machine& m) { fetch(m); }
void dispatchOneByte(Machine& m) { dispatchOne(m, fetchedOf(m)); }
void dispatchTwoByte(Machine& m) { dispatchTwo(m, fetchedOf(m)); }

void dispatch(Machine& m) {
  if (m.twoByte)
    dispatchTwoByte(m);
  else
    dispatchOneByte(m);
}
