// The idle pass of the window's message loop: the machine's next instruction
// while it runs, then the pause that keeps a stopped machine from spinning and
// the frame when the picture changed or the cursor blinked.
#include "frontend/front_end.h"

#include "core/machine.h"
#include "frontend/display_model.h"
#include "instructions/run_loop.h"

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
  if (m.machineRunning == 1) executeObserved(m);
  paceAndRedraw(m);
}

uint64_t runBatch(Machine& m, uint64_t max) {
  uint64_t n = 0;
  while (n < max && m.machineRunning == 1) {
    const bool quiet = executeObserved(m);
    ++n;
    if (!plainPass(m, quiet)) break;
  }
  return n;
}
