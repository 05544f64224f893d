// The terminal's part of the machine's reset.
#include "devices/terminal/terminal_reset.h"

#include "core/machine.h"

void resetTerminalInput(Machine& m) {
  m.terminal.keyReady = 0;
  m.terminal.keyBuffer = -1;
}

void releaseTerminalKeys(Machine& m) {
  for (bool& h : m.terminal.keyHeld) h = false;
}
