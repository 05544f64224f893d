// The monitor's run loop: the machine's own step, with the breakpoint table
// and the watches looked at between instructions only when any is set.
#include "monitor/monitor_run.h"

#include "core/machine.h"
#include "core/observer.h"
#include "core/text.h"
#include "instructions/channel_input.h"
#include "instructions/handlers.h"
#include "instructions/run_loop.h"
#include "instructions/run_step_inline.h"

namespace {

// The instruction, shown to the machine's observer (the --trace file) when
// there is one.
void stepObserved(Machine& m) {
  if (m.observer) {
    m.observer->beforeInstruction(m);
    executeOneInstruction(m);
    m.observer->afterInstruction(m);
    return;
  }
  run_detail::step(m);
}

}  // namespace

std::string runUnderMonitor(Machine& m, RunStops& stops, uint64_t steps, int until) {
  std::string out;
  if (m.machineRunning != 1) op::go(m);  // as GO keyed in: the program runs from PC
  DebugStops& debug = stops.debug;
  const bool checks = debug.armed() || until >= 0 || stops.trace;
  rememberWatches(m, debug);
  uint64_t done = 0;
  for (;;) {
    if (m.machineRunning != 1) return out + "stop: the machine stopped at " + lineAtPC(m, &debug.labels) + "\n";
    if (m.quitRequested) return out + "stop: the machine was closed\n";
    if (steps > 0 && done == steps) return out + format("stop: %llu step%s done at ", static_cast<unsigned long long>(done), done == 1 ? "" : "s") + lineAtPC(m, &debug.labels) + "\n";
    if (m.instructionsExecuted >= stops.stepLimit) return out + "stop: the step limit is reached at " + lineAtPC(m, &debug.labels) + "\n";
    if (checks) {
      if (done > 0 && m.PC == until) return out + "stop: reached " + lineAtPC(m, &debug.labels) + "\n";
      if (done > 0 && debug.returnStop) {
        const std::string why = returnStopText(m, debug);
        if (!why.empty()) return out + why;
      }
      // The breakpoint that made the last stop, where PC still stands, is passed once.
      if (debug.breakAt[m.PC & 32767] && (m.PC & 32767) != debug.passBreakAt &&
          breakpointFires(m, debug, m.PC & 32767)) {
        debug.passBreakAt = m.PC & 32767;
        return out + "stop: breakpoint at " + lineAtPC(m, &debug.labels) + "\n";
      }
    }
    // A program that waits for a terminal key would go round its input
    // instruction for ever: the monitor comes back instead.
    if (steps == 0 && done > 0 && m.lastPC == m.PC && waitingForTerminalKey(m))
      return out + "stop: waiting for a key of the terminal at " + lineAtPC(m, &debug.labels) + "\n";
    if (stops.trace) out += "trace: " + lineAtPC(m, &debug.labels) + "\n";
    const int pc = m.PC;
    stepObserved(m);
    ++done;
    debug.passBreakAt = -1;
    if (!debug.watches.empty()) {
      const std::string why = watchStopText(m, debug, pc);
      if (!why.empty()) return out + why;
    }
  }
}

uint64_t replayInstructions(Machine& m, uint64_t n, const std::function<bool(int pc)>& after) {
  InstructionObserver* observer = m.observer;
  m.observer = nullptr;
  uint64_t done = 0;
  while (done < n && m.machineRunning == 1) {
    const int pc = m.PC;
    run_detail::step(m);
    ++done;
    if (after && after(pc)) break;
  }
  m.observer = observer;
  return done;
}
