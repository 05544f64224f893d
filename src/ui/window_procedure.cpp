/*
 * Switches between the terminal and machine views, routes menu ids to their actions, and handles
 * the confirmed reset and the close. The view switches set the menu marks and view mode first and
 * draw afterwards, so the frames show the new view. Reset and close both switch the printer off
 * and close a tape that is open for input; close then only sets a flag.
 */
#include "ui/window_procedure.h"

#include "core/machine.h"
#include "core/notice.h"
#include "devices/printer.h"
#include "ui/display_model.h"
#include "ui/start_up.h"
#include "ui/tape_menu.h"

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
  // The terminal's lock follows the host's Caps Lock on entry, because the key may have changed
  // while the other view was shown.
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
    case MENU_EXIT:
      onClose(m);
      break;
    default:
      break;
  }
}

void resetQuestion(Machine& m) {
  Answer a = question(m, "  RESET  Tresmo ? ", " You are sure? ", Buttons::YesNo, Icon::Question);
  // Any answer but Yes returns before the first change.
  if (a != Answer::Yes) return;
  printerOff(m);
  if (m.tape.openedFileIn) closeTape(m);
  m.tape.dwC = 0;
  m.machineRunning = 0;
  m.panel.panelShift = 0;
  m.panel.panelCtrl = 0;
  m.display.viewMode = kViewDisplay;
  m.display.keyboardShown = 0;
  m.display.blinkPhase = 1;
  resetTerminalAndMachine(m);
  presentFirstFrame(m);
  m.host->setTitle(kWindowTitle);
  m.screenChanged = 1;
  m.host->drawAndPresent();
  m.host->sleepMs(10);
}

void onClose(Machine& m) {
  if (m.tape.openedFileIn) closeTape(m);
  printerOff(m);
  m.quitRequested = 1;
}
