// Key down and key up from the window: the terminal keyboard in the Display
// view (its own keys are the terminal's, devices/terminal/terminal_keys.h),
// the front panel in the Machine view, and the commands of Esc, F1, Home, End
// and the option keys.
#include "core/machine.h"
#include "core/vk.h"
#include "devices/printer.h"
#include "devices/terminal/terminal_keyboard.h"
#include "devices/terminal/terminal_keys.h"
#include "frontend/front_end.h"
#include "frontend/options.h"
#include "frontend/window_procedure.h"
#include "panel/panel_keys.h"

namespace {

bool isArrow(int vk) { return vk >= VK_LEFT && vk <= VK_DOWN; }

// True when the key breaks the End key's pair (see afterKey).
bool keyDown(Machine& m, int vk) {
  vk &= 255;
  TerminalState& t = m.terminal;
  t.keyHeld[vk] = true;
  t.termChar = vk;
  t.functionKeyDown = vk == VK_F1 || (vk >= VK_F1 + 4 && vk <= VK_F1 + 10);  // F1, F5 to F11
  if (m.display.viewMode == kViewMachine) {
    panelKeyDown(m, vk, m.host->shiftHeld(), m.host->ctrlHeld());
    return false;
  }
  if (m.display.keyboardShown > 0 || t.transmitMode > 0) return false;
  int code = translateKey(vk, t.shiftToggle > 0, t.setupMode > 0);
  if (code >= 0) deliverKey(m, code);
  return isArrow(vk);
}

// True when the key breaks the End key's pair (see afterKey): every release
// does except Esc, Home, End, Tab sending its code and a key that a running
// transmission takes.
bool keyUp(Machine& m, int vk) {
  vk &= 255;
  TerminalState& t = m.terminal;
  const bool display = m.display.viewMode == kViewDisplay;
  const bool setup = t.setupMode > 0;
  t.keyHeld[vk] = false;
  m.panel.panelKeyHeld[vk] = false;

  if (vk == VK_ESCAPE) {
    resetQuestion(m);
    return false;
  }
  if (display && terminalModeKeyUp(m, vk, setup)) return true;
  // F1: the keyboard picture with the option keys.
  const bool keyboardKey = vk == VK_F1 && display && !setup;
  if (keyboardKey) {
    m.display.keyboardShown ^= 1;
    m.host->drawAndPresent();
  }
  if (display && transmissionTakesKey(m)) return keyboardKey;
  // Ctrl switches the character set on the terminal and reaches the panel as
  // a key of its own (the panel acts on a Ctrl that was held).
  if (vk == VK_CONTROL) {
    if (display)
      characterSetKeyUp(m);
    else if (m.display.viewMode == kViewMachine)
      panelKeyUp(m, vk);
    return true;
  }
  if (m.display.viewMode == kViewMachine) panelKeyUp(m, vk);
  if (vk == VK_SHIFT && display) shiftLockKeyUp(m);
  if (display && lineModeKeyUp(m, vk, setup)) return true;
  // setupMode may have changed just before (F8).
  if (display && releaseCodeKeyUp(m, vk)) return vk != VK_TAB;
  if (t.setupMode > 0 && !m.display.keyboardShown && display) setupKeyUp(m, vk);
  if (m.display.keyboardShown) optionKey(m, vk);
  if (t.setupMode == 0 && vk == VK_HOME) {
    printerHomeKey(m);
    return false;
  }
  if (t.setupMode == 0 && vk == VK_END) {
    printerEndKey(m);
    return false;
  }
  return true;
}

// After every key that reached the machine: End twice switches the printer
// off only when no other key came between the two, so a key that breaks the
// pair disarms the first End here, the one place for it. Then what had to wait
// for a long tape operation.
void afterKey(Machine& m, bool breaksEndPair) {
  if (breaksEndPair) m.printer.printerEndArmed = 0;
  runDeferredInput(m);
}

}  // namespace

void onKeyDown(Machine& m, int vk) {
  ++m.inputEvents;
  if (m.tape.busy) {
    // A long tape operation pumps the events: Esc stops it, other keys wait.
    if ((vk & 255) == VK_ESCAPE) m.tape.abortRequested = 1;
    return;
  }
  afterKey(m, keyDown(m, vk));
}

void onKeyUp(Machine& m, int vk) {
  ++m.inputEvents;
  if (m.tape.busy) {
    vk &= 255;
    m.terminal.keyHeld[vk] = false;
    m.panel.panelKeyHeld[vk] = false;
    // Esc released during a long tape operation: the operation stops, then
    // the reset question comes.
    if (vk == VK_ESCAPE) {
      m.tape.abortRequested = 1;
      m.escapePending = 1;
    }
    return;
  }
  afterKey(m, keyUp(m, vk));
}
