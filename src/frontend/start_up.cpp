// Start-up of the emulator: the window title, the terminal and its status
// line, the full reset of the machine, and the first frame.
#include "frontend/start_up.h"

#include "core/machine.h"
#include "devices/printer.h"
#include "devices/terminal/terminal_screen.h"
#include "devices/wav/wav_device.h"
#include "frontend/display_model.h"
#include "frontend/front_end.h"
#include "panel/machine_reset.h"

const char* const kWindowTitle = " D3-28-tresmo 1.2 ";

void resetTerminalAndMachine(Machine& m) {
  initStatusLines(m);
  resetTerminal(m);
  m.terminal.onLine = 0;
  m.terminal.localEcho = 1;
  m.terminal.transparentMode = 0;
  machineReset(m, ResetKind::Full);
}

void presentFirstFrame(Machine& m) {
  uint32_t now = m.host->tickCount();
  // One tick reading starts all three, so that they count from the same moment.
  m.display.clockBase = m.display.fpsTimer = m.display.blinkTimer = now;
  // Held at 0 for the first frame and its pause, then set to 1.
  m.display.cursorAlternates = 0;
  m.host->drawAndPresent();
  m.host->sleepMs(10);
  m.display.cursorAlternates = 1;
  // Set after the draw: the first frame appears in the view the caller chose, and the machine view
  // only with the next draw.
  m.display.viewMode = kViewMachine;
  m.host->checkMenuItem(MENU_DISPLAY, false);
  m.host->checkMenuItem(MENU_MACHINE, true);
  m.host->enableMenuItem(MENU_CLOSE_TAPE, false);
  m.host->enableMenuItem(MENU_OPEN_TAPE, true);
}

void resetBeforeFirstFrame(Machine& m) {
  m.display.viewMode = kViewDisplay;
  resetTerminalAndMachine(m);
}

void startUp(Machine& m) {
  m.host->setTitle(kWindowTitle);
  resetBeforeFirstFrame(m);
  presentFirstFrame(m);
}

void resetEmulator(Machine& m) {
  printerOff(m);
  // closeTape clears openedFileIn even when closing fails, so the tape items that
  // presentFirstFrame sets still agree with it.
  if (m.tape.openedFileIn) closeTape(m);
  m.tape.dwC = 0;
  releaseWavDevice(m);
  // The run loops go on only while this is 1.
  m.machineRunning = 0;
  m.panel.panelShift = 0;
  m.panel.panelCtrl = 0;
  // presentFirstFrame draws in this view, as resetBeforeFirstFrame arranges at start-up.
  m.display.viewMode = kViewDisplay;
  m.display.keyboardShown = 0;
  m.display.blinkPhase = 1;
  resetTerminalAndMachine(m);
  presentFirstFrame(m);
  m.host->setTitle(kWindowTitle);
  m.screenChanged = 1;
  // presentFirstFrame switched to the machine view after its own draw, so this second draw is the
  // one that shows it.
  m.host->drawAndPresent();
  m.host->sleepMs(10);
}
