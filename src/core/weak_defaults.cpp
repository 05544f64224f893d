// Defaults for subsystem entry points that are not built yet. Each subsystem's
// own file replaces them with strong definitions.
#include "core/machine.h"
#include "devices/printer.h"
#include "instructions/entry.h"
#include "tape/tape_file.h"
#include "ui/display_model.h"
#include "ui/options.h"
#include "ui/panel_keys.h"
#include "ui/terminal_screen.h"

// At link time a strong definition with the same signature replaces a weak one; a different
// parameter list would be a separate overload and leave the default in use.
#define WEAK __attribute__((weak))

WEAK void panelKeyDown(Machine&, int, bool, bool) {}
WEAK void panelKeyUp(Machine&, int) {}
WEAK void resetPanelEntry(Machine&) {}
WEAK void resetTerminal(Machine&) {}
WEAK void transmitStep(Machine&) {}
// Even this default clears the transmit state, so a caller finds transmission idle afterwards.
WEAK void stopTransmission(Machine& m) {
  m.terminal.transmitMode = 0;
  m.terminal.transmitHeld = 0;
  m.terminal.transmitPos = 0;
}
WEAK bool blinkTick(Machine&) { return false; }
WEAK void initStatusLines(Machine&) {}
WEAK void resetNumberEntry(Machine&) {}
WEAK void openTape(Machine&) {}
WEAK void closeTape(Machine& m) { m.tape.openedFileIn = 0; }
WEAK void printerOff(Machine& m) { m.printer = PrinterState{}; }
WEAK void printerHomeKey(Machine&) {}
WEAK void printerEndKey(Machine&) {}
WEAK void optionKey(Machine&, int) {}

#include "ui/terminal_keyboard.h"
WEAK std::string terminalRowUtf8(const Machine&, int) { return {}; }
WEAK bool waitingForTerminalKey(const Machine&) { return false; }
// Virtual keys for digits and capitals equal their ASCII codes. Small letters fold onto the same
// key: 'a' is 97, and 97 - 32 = 65, the key of 'A'. A code without a rule here gives an empty
// list, so no keystroke.
WEAK std::vector<KeyStroke> keysForCode(const Machine&, int code) {
  if (code >= '0' && code <= '9') return {{code}};
  if (code >= 'A' && code <= 'Z') return {{code}};
  if (code >= 'a' && code <= 'z') return {{code - 32}};
  if (code == ' ') return {{32}};
  return {};
}

#include "tape/program_walk.h"
WEAK void findProgramEnd(Machine&, int) {}
WEAK int programChecksum(Machine&, int) { return 0; }

#include "disasm/disassembler.h"
WEAK void runDisassembler(Machine&) {}
WEAK void putTerminalChar(Machine&, int) {}
