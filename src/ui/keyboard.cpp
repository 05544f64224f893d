// Key down and key up from the window: the terminal keyboard in the Display
// view, the front panel in the Machine view, and the commands of Esc, Home,
// End and the option keys.
#include "core/machine.h"
#include "devices/printer.h"
#include "ui/options.h"
#include "ui/panel_keys.h"
#include "ui/vk.h"
#include "ui/window_procedure.h"

void onKeyDown(Machine& m, int vk) {
  vk &= 255;
  m.terminal.keyHeld[vk] = true;
  if (m.display.viewMode == 2) {
    panelKeyDown(m, vk, m.host->shiftHeld(), m.host->ctrlHeld());
    return;
  }
}

void onKeyUp(Machine& m, int vk) {
  vk &= 255;
  m.terminal.keyHeld[vk] = false;
  m.panel.panelKeyHeld[vk] = false;
  if (vk == VK_ESCAPE) {
    resetQuestion(m);
    return;
  }
  if (m.display.viewMode == 2) panelKeyUp(m, vk);
  if (m.display.keyboardShown) optionKey(m, vk);
  if (vk == VK_HOME) {
    printerHomeKey(m);
    return;
  }
  if (vk == VK_END) {
    printerEndKey(m);
    return;
  }
  m.printer.printerEndArmed = 0;
}
