#pragma once
// One idle pass of the window's message loop: while the machine runs, exactly
// one instruction with everything the hardware does between instructions,
// then pacing and redraw.
#include <cstdint>

#include "core/machine.h"
#include "instructions/run_loop.h"
#include "instructions/run_step_inline.h"

// Sleeps and the frame at the end of every idle pass.
void paceAndRedraw(Machine& m);
// A whole idle pass.
void idlePass(Machine& m);
// One instruction, shown to the machine's observer (the trace) when there is
// one; without one the test of the pointer is the only cost. True when the
// pass was quiet (see run_detail::step; always false with an observer).
// Always inline: the loops around it are where the instructions run.
[[gnu::always_inline]] inline bool executeObserved(Machine& m) {
  if (m.observer) [[unlikely]] {
    m.observer->beforeInstruction(m);
    executeOneInstruction(m);
    m.observer->afterInstruction(m);
    return false;
  }
  return run_detail::step(m);
}

// Instructions back to back between two looks at the window. While a program
// runs, most idle passes end with nothing but a look at the blink clock: the
// instruction changed nothing visible, did not sleep, and the window is up
// with the keyboard picture away. Such passes can follow one another without
// the pacing in between; the pacing after the last one then sees what it
// would have seen after each of them, a little later.
//
// True when the pass that just executed an instruction ends with nothing but
// the blink check (and no sleep was or will be made for a wait or throttle).
// After a quiet pass only the conditions that the instruction step does not
// look at remain to be asked.
inline bool plainAfterQuietPass(const Machine& m) {
  return m.machineRunning == 1 && m.screenChanged == 0 && m.display.keyboardShown == 0 &&
         m.display.windowActive != 0 && m.quitRequested == 0;
}
inline bool plainPass(const Machine& m) {
  const bool throttleSlept = m.quiet.dwN_delay > 0 && m.delayCounter == 0;
  return plainAfterQuietPass(m) && m.quiet.transferActive == 0 && m.quiet.pauseActive == 0 && !throttleSlept;
}
// plainPass, told whether the pass was quiet.
inline bool plainPass(const Machine& m, bool quiet) { return quiet ? plainAfterQuietPass(m) : plainPass(m); }
// Executes one instruction (when the machine runs) and then more while each
// pass was plain, at most max in all; returns how many ran. The caller paces
// and redraws after it, as after any idle pass.
uint64_t runBatch(Machine& m, uint64_t max);
