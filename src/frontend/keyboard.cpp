// Key down and key up from the window: the terminal keyboard in the Display
// view, the front panel in the Machine view, and the commands of Esc, Home,
// End and the option keys.
#include "core/machine.h"
#include "core/vk.h"
#include "devices/printer.h"
#include "devices/terminal/control_codes.h"
#include "devices/terminal/terminal_keyboard.h"
#include "devices/terminal/terminal_screen.h"
#include "devices/terminal/terminal_transmit.h"
#include "panel/panel_keys.h"
#include "frontend/front_end.h"
#include "frontend/options.h"
#include "frontend/window_procedure.h"

namespace {

constexpr int VK_F2 = VK_F1 + 1, VK_F3 = VK_F1 + 2, VK_F4 = VK_F1 + 3, VK_F5 = VK_F1 + 4, VK_F6 = VK_F1 + 5,
              VK_F7 = VK_F1 + 6, VK_F8 = VK_F1 + 7, VK_F9 = VK_F1 + 8;

void redraw(Machine& m, unsigned sleepMs) {
  m.host->drawAndPresent();
  if (sleepMs) m.host->sleepMs(sleepMs);
}

void redrawIfKeyboardShown(Machine& m, unsigned sleepMs) {
  if (m.display.keyboardShown) redraw(m, sleepMs);
}

bool isArrow(int vk) { return vk >= VK_LEFT && vk <= VK_DOWN; }

// The function keys that go with a code delivered on release.
int releaseCode(int vk) {
  switch (vk) {
    case VK_F2: return ctl::ESC;
    case VK_F12: return ctl::FF;
    case VK_F3: return ctl::DLE;
    case VK_F4: return ctl::SOH;
    default: return -1;
  }
}

void toggleOnLine(Machine& m) {
  TerminalState& t = m.terminal;
  if (t.onLine == 0) {
    t.onLine = 1;
    t.localEcho = 0;
  } else {
    t.onLine = 0;
    t.localEcho = 1;
    stopTransmission(m);
  }
  redrawIfKeyboardShown(m, 8);
  m.host->sleepMs(2);
}

void setupKey(Machine& m, int vk) {
  TerminalState& t = m.terminal;
  if (vk == VK_RIGHT) {
    t.setupField = t.setupField >= 4 ? 1 : t.setupField + 1;
  } else if (vk == VK_LEFT) {
    t.setupField = t.setupField <= 1 ? 4 : t.setupField - 1;
  } else if (vk == VK_DOWN) {
    int* sw[] = {&t.wrapToTop, &t.escMode, &t.crNewline, &t.lineEndSwitch};
    int f = t.setupField >= 1 && t.setupField <= 4 ? t.setupField : 1;
    *sw[f - 1] ^= 1;
  } else {
    return;
  }
  m.printer.printerEndArmed = 0;
  redraw(m, 0);
}

void keyDown(Machine& m, int vk) {
  vk &= 255;
  TerminalState& t = m.terminal;
  t.keyHeld[vk] = true;
  t.termChar = vk;
  t.functionKeyDown = vk == VK_F1 || (vk >= VK_F5 && vk <= VK_F1 + 10);
  if (m.display.viewMode == kViewMachine) {
    panelKeyDown(m, vk, m.host->shiftHeld(), m.host->ctrlHeld());
    return;
  }
  if (m.display.keyboardShown > 0 || t.transmitMode > 0) return;
  if (isArrow(vk)) m.printer.printerEndArmed = 0;
  int code = translateKey(vk, t.shiftToggle > 0, t.setupMode > 0);
  if (code >= 0) deliverKey(m, code);
}

// F9 (terminal reset, or the set-up switches back), F5 (on line) and F1 (the
// keyboard picture); a running transmission swallows every other key.
// True when the key is done with.
bool terminalModeKey(Machine& m, int vk, bool display, bool setup) {
  TerminalState& t = m.terminal;
  if (vk == VK_F9 && !m.display.keyboardShown && display) {
    m.printer.printerEndArmed = 0;
    if (!setup) {
      resetTerminal(m);
      m.screenChanged = 1;
    } else {
      t.setupField = 1;
      t.wrapToTop = t.escMode = t.crNewline = t.lineEndSwitch = 0;
    }
    redraw(m, 10);
    return true;
  }
  if (vk == VK_F5 && !setup && display) {
    m.printer.printerEndArmed = 0;
    toggleOnLine(m);
    return true;
  }
  if (vk == VK_F1 && display && !setup) {
    m.printer.printerEndArmed = 0;
    m.display.keyboardShown ^= 1;
    redraw(m, 0);
  }
  if (display && m.machineRunning && t.transmitMode > 0) {
    m.host->sleepMs(2);
    return true;
  }
  return false;
}

// Ctrl switches the character set (SO/SI) on the terminal and reaches the
// panel as a key of its own; Shift toggles the terminal's shift lock.
bool modifierKey(Machine& m, int vk, bool display) {
  TerminalState& t = m.terminal;
  if (vk == VK_CONTROL) {
    m.printer.printerEndArmed = 0;
    if (display) {
      t.altCharset ^= 1;
      redrawIfKeyboardShown(m, 0);
      deliverKey(m, t.altCharset ? ctl::SO : ctl::SI);
    } else if (m.display.viewMode == kViewMachine) {
      panelKeyUp(m, vk);  // the panel acts on a Ctrl that was held
    }
    return true;
  }
  if (m.display.viewMode == kViewMachine) panelKeyUp(m, vk);
  if (vk == VK_SHIFT && display) {
    m.printer.printerEndArmed = 0;
    t.shiftToggle ^= 1;
    redrawIfKeyboardShown(m, 0);
  }
  return false;
}

// F6 (local echo), F7 (transparent mode) and F8 (set-up mode).
bool lineModeKey(Machine& m, int vk, bool display, bool setup) {
  TerminalState& t = m.terminal;
  if (vk == VK_F6 && !setup && display) {
    m.printer.printerEndArmed = 0;
    if (t.onLine == 0) {
      m.host->sleepMs(2);
      t.localEcho = 1;
      return true;
    }
    t.localEcho ^= 1;
    redrawIfKeyboardShown(m, 8);
    m.host->sleepMs(2);
    return true;
  }
  if (vk == VK_F7 && !setup && display) {
    m.printer.printerEndArmed = 0;
    setTransparent(m, t.transparentMode == 0);
    redrawIfKeyboardShown(m, 8);
    m.host->sleepMs(2);
    return true;
  }
  if (vk == VK_F8 && display) {
    m.printer.printerEndArmed = 0;
    m.display.keyboardShown = 0;
    t.setupMode ^= 1;
    redraw(m, 0);
  }
  return false;
}

// Keys that send a code when released (F2, F3, F4, F12, Tab) and Caps Lock,
// the control lock. setupMode may have changed just before (F8).
bool releaseCodeKey(Machine& m, int vk, bool display) {
  TerminalState& t = m.terminal;
  if (t.setupMode == 0 && !m.display.keyboardShown && display && releaseCode(vk) >= 0) {
    m.printer.printerEndArmed = 0;
    deliverKey(m, releaseCode(vk));
    return true;
  }
  if (vk == VK_CAPITAL && t.setupMode == 0 && display) {
    m.printer.printerEndArmed = 0;
    t.controlLock ^= 1;
    int caps = m.host->capsLockOn() ? 1 : 0;
    if (t.controlLock != caps) t.controlLock = caps;
    redraw(m, 0);
  }
  if (vk == VK_TAB && t.setupMode == 0 && !m.display.keyboardShown && display) {
    deliverKey(m, ctl::CAN);
    return true;
  }
  return false;
}

void keyUp(Machine& m, int vk) {
  vk &= 255;
  TerminalState& t = m.terminal;
  const bool display = m.display.viewMode == kViewDisplay;
  const bool setup = t.setupMode > 0;
  t.keyHeld[vk] = false;
  m.panel.panelKeyHeld[vk] = false;

  if (vk == VK_ESCAPE) {
    resetQuestion(m);
    return;
  }
  if (terminalModeKey(m, vk, display, setup)) return;
  if (modifierKey(m, vk, display)) return;
  if (lineModeKey(m, vk, display, setup)) return;
  if (releaseCodeKey(m, vk, display)) return;
  if (t.setupMode > 0 && !m.display.keyboardShown && display) setupKey(m, vk);
  if (m.display.keyboardShown) optionKey(m, vk);
  if (t.setupMode == 0 && vk == VK_HOME) {
    printerHomeKey(m);
    return;
  }
  if (t.setupMode == 0 && vk == VK_END) {
    printerEndKey(m);
    return;
  }
  m.printer.printerEndArmed = 0;
}

}  // namespace

void onKeyDown(Machine& m, int vk) {
  if (m.tape.busy) {
    // A long tape operation pumps the events: Esc stops it, other keys wait.
    if ((vk & 255) == VK_ESCAPE) m.tape.abortRequested = 1;
    return;
  }
  keyDown(m, vk);
  runDeferredInput(m);
}

void onKeyUp(Machine& m, int vk) {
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
  keyUp(m, vk);
  runDeferredInput(m);
}
