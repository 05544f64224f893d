// The 15IE terminal's own keys: line modes, set-up, reset, the shift and
// control locks, the character set and the keys that send a code on release.
#include "devices/terminal/terminal_keys.h"

#include "core/machine.h"
#include "core/vk.h"
#include "devices/terminal/control_codes.h"
#include "devices/terminal/terminal_keyboard.h"
#include "devices/terminal/terminal_screen.h"
#include "devices/terminal/terminal_transmit.h"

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

// Off line the echo goes on, because deliverKey then puts nothing in the key buffer and the screen
// is the code's only way out.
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

}  // namespace

bool terminalModeKeyUp(Machine& m, int vk, bool setup) {
  TerminalState& t = m.terminal;
  // With the keyboard picture shown, F9 is not taken here and the function returns false.
  if (vk == VK_F9 && !m.display.keyboardShown) {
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
  if (vk == VK_F5 && !setup) {
    toggleOnLine(m);
    return true;
  }
  return false;
}

bool transmissionTakesKey(Machine& m) {
  if (!m.machineRunning || m.terminal.transmitMode <= 0) return false;
  m.host->sleepMs(2);
  return true;
}

void characterSetKeyUp(Machine& m) {
  TerminalState& t = m.terminal;
  // The flip comes first because the code sent depends on the new set: from 0 to 1 sends SO. If it
  // is echoed outside transparent mode, controlCode sets altCharset to the same value again.
  t.altCharset ^= 1;
  redrawIfKeyboardShown(m, 0);
  deliverKey(m, t.altCharset ? ctl::SO : ctl::SI);
}

void shiftLockKeyUp(Machine& m) {
  m.terminal.shiftToggle ^= 1;
  redrawIfKeyboardShown(m, 0);
}

bool lineModeKeyUp(Machine& m, int vk, bool setup) {
  TerminalState& t = m.terminal;
  if (vk == VK_F6 && !setup) {
    // Off line F6 cannot turn the echo off; it only makes sure that it is on.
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
  if (vk == VK_F7 && !setup) {
    setTransparent(m, t.transparentMode == 0);
    redrawIfKeyboardShown(m, 8);
    m.host->sleepMs(2);
    return true;
  }
  // F8 is taken whatever setup says, so the same key enters and leaves set-up mode.
  if (vk == VK_F8) {
    m.display.keyboardShown = 0;
    t.setupMode ^= 1;
    redraw(m, 0);
  }
  return false;
}

bool releaseCodeKeyUp(Machine& m, int vk) {
  TerminalState& t = m.terminal;
  if (t.setupMode != 0) return false;
  if (!m.display.keyboardShown && releaseCode(vk) >= 0) {
    deliverKey(m, releaseCode(vk));
    return true;
  }
  if (vk == VK_CAPITAL) {
    // After the comparison controlLock equals the PC's Caps Lock, whatever the flip gave. With the
    // lock at 1 and Caps Lock on, the flip gives 0 and the next lines put 1 back.
    t.controlLock ^= 1;
    int caps = m.host->capsLockOn() ? 1 : 0;
    if (t.controlLock != caps) t.controlLock = caps;
    redraw(m, 0);
  }
  if (vk == VK_TAB && !m.display.keyboardShown) {
    deliverKey(m, ctl::CAN);
    return true;
  }
  return false;
}

void setupKeyUp(Machine& m, int vk) {
  TerminalState& t = m.terminal;
  if (vk == VK_RIGHT) {
    // The field runs in a ring from 1 to 4: Right on 4 gives 1, and Left on 1 gives 4.
    t.setupField = t.setupField >= 4 ? 1 : t.setupField + 1;
  } else if (vk == VK_LEFT) {
    t.setupField = t.setupField <= 1 ? 4 : t.setupField - 1;
  } else if (vk == VK_DOWN) {
    // The order must match the numbering of setupField, as field 3 flips sw[2], crNewline. A field
    // outside 1..4 counts as 1, which keeps the index inside the array.
    int* sw[] = {&t.wrapToTop, &t.escMode, &t.crNewline, &t.lineEndSwitch};
    int f = t.setupField >= 1 && t.setupField <= 4 ? t.setupField : 1;
    *sw[f - 1] ^= 1;
  } else {
    // Other keys change nothing, so they leave before the redraw.
    return;
  }
  redraw(m, 0);
}
