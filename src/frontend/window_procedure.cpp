// The window procedure's menu and view commands: the Display and Machine
// views, the File menu's tape items, the Esc reset and closing the window.
#include "frontend/window_procedure.h"

#include "core/machine.h"
#include "core/notice.h"
#include "devices/printer.h"
#include "devices/wav/wav_device.h"
#include "frontend/display_model.h"
#include "frontend/front_end.h"
#include "frontend/start_up.h"
#include "frontend/state_menu.h"

namespace {

void drawTwiceAndSettle(Machine& m) {
  // Both buffers of the double-buffered window get the new view.
  m.host->drawAndPresent();
  m.host->drawAndPresent();
  m.host->sleepMs(10);
}

}  // namespace

void showDisplayView(Machine& m) {
  m.host->checkMenuItem(MENU_DISPLAY, true);
  m.host->checkMenuItem(MENU_MACHINE, false);
  m.terminal.controlLock = m.host->capsLockOn() ? 1 : 0;
  m.display.viewMode = kViewDisplay;
  drawTwiceAndSettle(m);
}

void showMachineView(Machine& m) {
  m.host->checkMenuItem(MENU_MACHINE, true);
  m.host->checkMenuItem(MENU_DISPLAY, false);
  m.display.viewMode = kViewMachine;
  drawTwiceAndSettle(m);
}

void onMenu(Machine& m, int id) {
  ++m.inputEvents;
  if (m.tape.busy) {
    // The tape is in the middle of an operation: the menu waits, except
    // Exit, which stops the operation and closes afterwards.
    if (id == MENU_EXIT) onClose(m);
    return;
  }
  m.display.keyboardShown = 0;
  switch (id) {
    case MENU_DISPLAY:
      showDisplayView(m);
      break;
    case MENU_MACHINE:
      showMachineView(m);
      break;
    case MENU_OPEN_TAPE:
      openTape(m);
      break;
    case MENU_CLOSE_TAPE:
      closeTape(m);
      break;
    case MENU_SAVE_STATE:
      saveStateMenu(m);
      break;
    case MENU_LOAD_STATE:
      loadStateMenu(m);
      break;
    case MENU_EXIT:
      onClose(m);
      break;
    default:
      break;
  }
}

void resetQuestion(Machine& m) {
  Answer a = question(m, "  RESET  Tresmo ? ", " You are sure? ", Buttons::YesNo, Icon::Question);
  if (a == Answer::Yes) resetEmulator(m);
}

void onClose(Machine& m) {
  if (m.tape.busy) {
    m.tape.abortRequested = 1;
    m.closePending = 1;
    return;
  }
  if (m.tape.openedFileIn) closeTape(m);
  printerOff(m);
  releaseWavDevice(m);
  m.quitRequested = 1;
}

void runDeferredInput(Machine& m) {
  if (m.tape.busy) return;
  if (m.closePending) {
    m.closePending = 0;
    m.escapePending = 0;
    onClose(m);
  } else if (m.escapePending) {
    m.escapePending = 0;
    resetQuestion(m);
  }
}
