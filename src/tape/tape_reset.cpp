// The tape drive's part of the full machine reset.
#include "tape/tape_reset.h"

#include "core/machine.h"

void resetTapeDrive(Machine& m) {
  m.tape.dwC = 0;
  m.tape.tapeReady = 0;
  m.tape.tapeRunning = 0;
}
