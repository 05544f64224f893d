// The run road's loop: passes one after another and the one place where the
// stop rule is tested between them.
#include "instructions/run_road.h"

#include "instructions/channel_input.h"
#include "instructions/fast_stretch.h"
#include "instructions/stop_rule.h"

namespace {

// The loop, made in a few forms so that each road pays only for what it
// asks: kBatch ends after a pass that is not plain; kStops looks at the stop
// rule (only while a stop is set); kShell looks at the step limit, the wait
// for a terminal key and the shell's clock (the window's batch asks none of
// them). In a batch, a plain pass also says that the machine still runs and
// was not closed, so those are looked at once; the count and the step limit
// are one bound on the machine's count of instructions.
template <bool kBatch, bool kStops, bool kShell>
RunResult runPasses(Machine& m, const RunLimits& r) {
  static const uint32_t kStillClock = 0;
  if (kStops) {
    watchesAtRunStart(m, *m.debugStops);
    markBreakpoints(m, *m.debugStops);
  } else {
    unmarkBreakpoints(m);
  }
  // A run only ends the stops before an instruction, never sets one: a set
  // of watches alone is not looked at before each instruction.
  const bool before = kStops && m.debugStops->looksBefore();
  const uint64_t start = m.instructionsExecuted;
  const uint64_t countEnd = r.count > UINT64_MAX - start ? UINT64_MAX : start + r.count;
  const uint64_t stepLimit = kShell ? r.stepLimit : UINT64_MAX;
  const uint64_t bound = countEnd < stepLimit ? countEnd : stepLimit;
  const bool keyWait = kShell && r.keyWait;
  const uint32_t* clock = kShell && r.clock ? r.clock : &kStillClock;
  const uint32_t clockAtStart = *clock;
  auto ended = [&](RunEnd end) { return RunResult{m.instructionsExecuted - start, end}; };
  if (kBatch && m.machineRunning != 1) return ended(RunEnd::MachineStopped);
  if (kBatch && m.quitRequested) return ended(RunEnd::Closed);
  for (;;) {
    if (!kBatch && m.machineRunning != 1) return ended(RunEnd::MachineStopped);
    if (!kBatch && m.quitRequested) return ended(RunEnd::Closed);
    if (m.instructionsExecuted >= bound) [[unlikely]] {
      if (m.instructionsExecuted < stepLimit) return ended(RunEnd::Count);
      m.machineRunning = 0;
      m.programMode = 0;
      return ended(RunEnd::StepLimit);
    }
    if (kShell && m.lastPC == m.PC && keyWait && waitingForTerminalKey(m)) return ended(RunEnd::WaitingForKey);
    // The stops are read again before every instruction: a stop may have
    // ended them.
    DebugStops* stops = kStops ? m.debugStops : nullptr;
    bool quiet;
    run_detail::StretchRun stretch;
    if ((!stops || onlyBreakpoints(*stops)) && run_detail::stretchMayStart(m))
      stretch = run_detail::runStretch(m, bound - m.instructionsExecuted);
    if (stretch.ran > 0) {
      // The stretch ran past no breakpoint; an instruction ran.
      if (kStops && stops) stops->passBreakAt = -1;
      quiet = stretch.quiet;
    } else {
      const int pc = m.PC;
      if (kStops && before && stops && stopsBefore(m, *stops, pc)) return ended(RunEnd::Stopped);
      quiet = executeObserved(m);
      if (kStops && stops && stopsAfter(m, *stops, pc)) return ended(RunEnd::Stopped);
    }
    if ((kBatch && !plainPass(m, quiet)) || (kShell && *clock != clockAtStart))
      return ended(m.machineRunning == 1 ? RunEnd::ShellWanted : RunEnd::MachineStopped);
  }
}

template <bool kBatch, bool kStops>
RunResult runPasses(Machine& m, const RunLimits& r, bool shell) {
  return shell ? runPasses<kBatch, kStops, true>(m, r) : runPasses<kBatch, kStops, false>(m, r);
}

}  // namespace

RunResult runRoad(Machine& m, const RunLimits& r) {
  const bool shell = r.keyWait || r.clock || r.stepLimit != UINT64_MAX;
  if (m.debugStops) return r.batch ? runPasses<true, true>(m, r, shell) : runPasses<false, true>(m, r, shell);
  return r.batch ? runPasses<true, false>(m, r, shell) : runPasses<false, false>(m, r, shell);
}
