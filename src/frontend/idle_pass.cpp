// The idle pass of the window's message loop: the machine's next instruction
// while it runs, then the pause that keeps a stopped machine from spinning and
// the frame when the picture changed or the cursor blinked.
#include "frontend/front_end.h"

#include "core/machine.h"
#include "frontend/display_model.h"
#include "instructions/run_loop.h"
#include "monitor/debug_stops.h"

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

namespace {

// The batch while breakpoints or watches are set: a breakpoint is looked up
// before every instruction and the watched cells compared after it; either
// stops the machine as the STOP key does. What changed the watched cells
// between two batches (keys, menus) was not the program: the batch takes it
// as seen.
uint64_t runBatchWithStops(Machine& m, DebugStops& s, uint64_t max) {
  rememberWatches(m, s);
  uint64_t n = 0;
  while (n < max && m.machineRunning == 1) {
    const int pc = m.PC;
    if (stopBeforeInstruction(m, s)) break;
    const bool quiet = executeObserved(m);
    ++n;
    if (stopAfterInstruction(m, s, pc) || !plainPass(m, quiet)) break;
  }
  return n;
}

}  // namespace

void idlePass(Machine& m) {
  if (m.debugStops) [[unlikely]]
    runBatchWithStops(m, *m.debugStops, 1);
  else if (m.machineRunning == 1)
    executeObserved(m);
  paceAndRedraw(m);
}

uint64_t runBatch(Machine& m, uint64_t max) {
  // The breakpoints are looked at only while any is set: one test per batch.
  if (m.debugStops) [[unlikely]]
    return runBatchWithStops(m, *m.debugStops, max);
  uint64_t n = 0;
  while (n < max && m.machineRunning == 1) {
    const bool quiet = executeObserved(m);
    ++n;
    if (!plainPass(m, quiet)) break;
  }
  return n;
}
