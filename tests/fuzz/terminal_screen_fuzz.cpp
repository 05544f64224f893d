// Arbitrary bytes sent to the 15IE terminal screen, in normal and transparent
// mode, with page and line transmission of whatever ended up on the screen.
// The first byte picks the switches (ESC mode, CR as newline, transparent).
#include "core/machine.h"
#include "fuzz_support.h"
#include "fuzz_target.h"
#include "devices/terminal/terminal_screen.h"
#include "devices/terminal/terminal_text.h"
#include "devices/terminal/terminal_transmit.h"

D328_FUZZ_TARGET(terminal_screen) {
  if (size == 0) return 0;
  Machine* m = &FuzzSession::get().fresh();
  const uint8_t mode = data[0];
  m->terminal.escMode = mode & 1;
  m->terminal.crNewline = (mode >> 1) & 1;
  const bool transparent = (mode >> 2) & 1;
  for (size_t i = 1; i < size; ++i) {
    if (transparent)
      putTransparentChar(*m, data[i]);
    else
      putTerminalChar(*m, data[i]);
  }
  // Send the screen back: a bounded number of steps is more than a page.
  if (mode & 8) startPageTransmission(*m); else startLineTransmission(*m);
  for (int step = 0; step < 4000 && m->terminal.transmitMode > 0; ++step) {
    transmitStep(*m);
    m->terminal.keyReady = 0;  // the program takes each code at once
  }
  for (int row = 0; row < 24; ++row) (void)terminalRowUtf8(*m, row);
  return 0;
}
