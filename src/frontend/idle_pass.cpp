// The idle pass of the window's message loop: the machine's next instruction
// while it runs, then the pause that keeps a stopped machine from spinning and
// the frame when the picture changed or the cursor blinked.
#include "frontend/front_end.h"

#include "core/machine.h"
#include "frontend/display_model.h"
#include "instructions/run_road.h"

void paceAndRedraw(Machine& m) {
  // A stopped machine, or one under the keyboard picture, sleeps and redraws;
  // an inactive window sleeps as well.
  if (m.machineRunning == 0 || m.display.keyboardShown > 0) {
    m.host->sleepMs(20);
    m.screenChanged = 1;
  }
  if (m.display.windowActive == 0) m.host->sleepMs(20);
  // A changed picture is drawn at once, no sooner than 10 ms after the last
  // frame; otherwise only a blink of the cursor (or the FPS line) redraws.
  if (m.screenChanged) {
    m.host->drawAndPresent();
    do {
      m.host->sleepMs(2);
    } while (m.host->tickCount() - m.display.lastFrameTick < 10);
    return;
  }
  if (blinkTick(m)) {
    if (m.display.viewMode == kViewDisplay || m.display.showFps) m.host->drawAndPresent();
    m.host->sleepMs(2);
  }
}

void idlePass(Machine& m) {
  runOnePass(m);
  paceAndRedraw(m);
}

uint64_t runBatch(Machine& m, uint64_t max) {
  RunLimits batch;
  batch.count = max;
  return runRoad(m, batch).ran;
}

RunEnd runIdlePasses(Machine& m, RunLimits limits, const uint32_t& clock) {
  limits.batch = true;
  limits.clock = &clock;
  const uint64_t count = limits.count;
  uint64_t done = 0;
  for (;;) {
    if (m.machineRunning != 1) return RunEnd::MachineStopped;
    if (m.quitRequested) return RunEnd::Closed;
    if (done == count) return RunEnd::Count;
    // Passes run back to back only while their pacing would find the blink
    // not due; the clock stands still between them, so that holds for all of
    // them once it holds for the first.
    limits.count = blinkDue(m, clock) ? 1 : count - done;
    const RunResult r = runRoad(m, limits);
    done += r.ran;
    // The last pass is paced as an idle pass is (those before it needed
    // nothing); a run cut off by the step limit ends without.
    if ((r.ran > 0 && r.end != RunEnd::StepLimit) || r.end == RunEnd::Stopped) paceAndRedraw(m);
    if (r.end != RunEnd::ShellWanted && r.end != RunEnd::Count) return r.end;
  }
}
