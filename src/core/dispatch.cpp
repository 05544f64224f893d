// Fetch and dispatch for the panel, the instructions that execute another
// instruction, and the tests; the run loop uses the inline forms directly.
#include "core/dispatch.h"

#include "core/dispatch_inline.h"
#include "core/notice.h"

namespace dispatch_detail {

const OpTables& kTables = opTables();

void noticeModeVA(Machine& m) {
  notice(m, m.detectRare, "mode V or A of inp-out-commands detected. Show again?", detectedText(m));
}

}  // namespace dispatch_detail

using namespace dispatch_detail;

void fetchInstruction(Machine& m) { fetch(m); }
void dispatchOneByte(Machine& m) { dispatchOne(m); }
void dispatchTwoByte(Machine& m) { dispatchTwo(m); }

void dispatch(Machine& m) {
  if (m.twoByte)
    dispatchTwo(m);
  else
    dispatchOne(m);
}

void fetchAndDispatch(Machine& m) { dispatch_detail::fetchAndDispatch(m); }
