// Fetch and dispatch for the panel, the instructions that execute another
// instruction, and the tests; the run loop uses the inline forms directly.
#include "core/dispatch.h"

#include "core/dispatch_inline.h"
#include "core/handlers.h"
#include "core/notice.h"

namespace dispatch_detail {

namespace {

void advanceOnly(Machine&) {}

void copyEntries(RunEntry* to, const OpEntry* from, int n) {
  for (int i = 0; i < n; ++i) to[i] = {from[i].handler ? from[i].handler : advanceOnly, nullptr, from[i].flags};
}

// The branches with a register form, by their code in the main table; each
// entry's handler does the same through its branch form.
struct BranchForm {
  int code;
  Handler handler;
  BranchHandler branch;
};
constexpr BranchForm kBranchForms[] = {
    {0xE2, op::brBack, op::brBackAt},
    {0xE3, op::brFwd, op::brFwdAt},
    {0xE8, op::sobz, op::sobzAt},
};

RunTables makeRunTables() {
  const OpTables& t = opTables();
  RunTables r{};
  copyEntries(r.main, t.main, 256);
  copyEntries(r.group12, t.group12, 256);
  copyEntries(r.group13, t.group13, 16);
  for (const BranchForm& b : kBranchForms)
    if (r.main[b.code].handler == b.handler) r.main[b.code].branch = b.branch;
  return r;
}

}  // namespace

const RunTables kRunTables = makeRunTables();

void noticeModeVA(Machine& m) {
  notice(m, m.detectRare, "mode V or A of inp-out-commands detected. Show again?", detectedText(m));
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

void fetchAndDispatch(Machine& m) { dispatch_detail::fetchAndDispatch(m); }
