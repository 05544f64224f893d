/*
 * Runs instructions back to back until the machine stops, max is reached or a pass needs the
 * window, a sleep or a wait.
 */
#include "core/run_batch.h"

#include "core/machine.h"
#include "core/run_loop.h"

bool plainPass(const Machine& m) {
  // The throttle sets delayCounter to 0 only when it sleeps; otherwise it has just been
  // incremented.
  const bool throttleSlept = m.dwN_delay > 0 && m.delayCounter == 0;
  return m.machineRunning == 1 && m.screenChanged == 0 && m.display.keyboardShown == 0 &&
         m.display.windowActive != 0 && m.transferActive == 0 && m.pauseActive == 0 && !throttleSlept &&
         m.quitRequested == 0;
}

uint64_t runBatch(Machine& m, uint64_t max) {
  uint64_t n = 0;
  while (n < max && m.machineRunning == 1) {
    executeOneInstruction(m);
    ++n;
    if (!plainPass(m)) break;
  }
  return n;
}
