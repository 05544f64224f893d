// Keeping the window alive during long tape operations and stopping them
// when Esc is pressed.
#include "tape/tape_progress.h"

#include "core/machine.h"

namespace {
// The clock is asked once every so many calls: a code costs far less than a
// millisecond, and asking the time is not free.
constexpr unsigned kCallsPerClockLook = 64;
}  // namespace

TapeProgress::TapeProgress(Machine& m) : m_(m), outer_(!m.tape.busy), lastPump_(m.host->tickCount()) {
  if (outer_) {
    m_.tape.busy = 1;
    m_.tape.abortRequested = 0;
  }
}

TapeProgress::~TapeProgress() {
  if (outer_) m_.tape.busy = 0;
}

bool TapeProgress::keepGoing() {
  if (++calls_ % kCallsPerClockLook == 0) {
    const uint32_t now = m_.host->tickCount();
    if (now - lastPump_ >= kTapePumpMs) {
      m_.host->pumpEvents();
      lastPump_ = m_.host->tickCount();
    }
  }
  return !m_.tape.abortRequested;
}
