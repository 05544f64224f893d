// The run loop for a shell that can wait (a box, a chooser, a sleep) only
// where it was told a wait may come: the page, whose waits suspend the stack
// of every function that may be on it. Most instructions never wait; they run
// here, in a loop that the page's build leaves uninstrumented, and only an
// instruction whose handler may wait, or the rest of a pass that was not
// quiet, goes through the common road.
#include "frontend/front_end.h"

#include <algorithm>
#include <iterator>

#include "core/instruction_length.h"
#include "instructions/dispatch_inline.h"

namespace {

using dispatch_detail::RunEntry;
using dispatch_detail::kRunTables;

// An entry waits when its handler is listed or when it begins with the
// "mode V or A" notice.
bool entryWaits(const RunEntry& e, const Handler* begin, const Handler* end) {
  return (e.flags & OP_VA_NOTICE) != 0 || std::find(begin, end, e.handler) != end;
}

template <size_t N>
void markWaiting(const RunEntry (&entries)[N], bool (&waits)[N], const Handler* begin, const Handler* end) {
  for (size_t i = 0; i < N; ++i) waits[i] = entryWaits(entries[i], begin, end);
}

// The entry the instruction at PC will run and its length, as the
// dispatcher chooses them; null when the entry waits.
const RunEntry* quietEntry(const Machine& m, const WaitingEntries& w, int& length) {
  using dispatch_detail::code;
  const int pc = m.PC;
  const int b1 = m.memB[wrapAddress(pc)], a1 = m.memA[wrapAddress(pc)];
  length = isTwoByte(b1) ? 2 : 1;
  if (length == 2 && b1 == 4 && (a1 == 12 || a1 == 13)) {
    const int b2 = m.memB[wrapAddress(pc + 1)], a2 = m.memA[wrapAddress(pc + 1)];
    if (a1 == 12) return w.group12[code(b2, a2)] ? nullptr : &kRunTables.group12[code(b2, a2)];
    return w.group13[b2 & 15] ? nullptr : &kRunTables.group13[b2 & 15];
  }
  return w.main[code(b1, a1)] ? nullptr : &kRunTables.main[code(b1, a1)];
}

}  // namespace

WaitingEntries waitingEntries(const Handler* handlers, size_t count) {
  WaitingEntries w{};
  markWaiting(kRunTables.main, w.main, handlers, handlers + count);
  markWaiting(kRunTables.group12, w.group12, handlers, handlers + count);
  markWaiting(kRunTables.group13, w.group13, handlers, handlers + count);
  return w;
}

// Never waits: it runs only entries that do not, and leaves the rest of a
// pass that was not quiet to its caller. Its dispatch is its own, so that
// the page's build leaves it uninstrumented while the common road's is not.
// Out of line, so that the build can name it.
[[gnu::noinline]] uint64_t runQuietStretch(Machine& m, uint64_t max, const WaitingEntries& w, bool& quiet) {
  uint64_t n = 0;
  quiet = true;
  int length = 1;
  const RunEntry* entry;
  while (n < max && m.machineRunning == 1 && !m.observer && (entry = quietEntry(m, w, length))) {
    run_detail::beginPass(m);
    ++m.instructionsExecuted;
    const dispatch_detail::Fetched f = dispatch_detail::fetch(m);
    const int pc = dispatch_detail::runEntry(m, *entry, length, f);
    ++n;
    if (!run_detail::quietPass(m)) {
      quiet = false;
      break;
    }
    writePCWord(m, pc);
    run_detail::readInterruptRequests(m);
    if (m.keyIntRequest | m.printerIntRequest) run_detail::takeDeviceInterrupts(m);
    if (!plainAfterQuietPass(m)) break;
  }
  return n;
}

uint64_t runBatchApart(Machine& m, uint64_t max, const WaitingEntries& w) {
  if (m.debugStops) return runBatch(m, max);  // the stop rule is the run road's
  uint64_t n = 0;
  while (n < max && m.machineRunning == 1) {
    bool quiet = true;
    const uint64_t ran = runQuietStretch(m, max - n, w, quiet);
    n += ran;
    if (ran == 0) {
      // The next instruction may wait (or is observed): the common road.
      quiet = executeObserved(m);
      ++n;
    } else if (!quiet) {
      run_detail::finishPass(m);
    }
    if (!plainPass(m, quiet)) break;
  }
  return n;
}
