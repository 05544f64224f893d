// The 15IE keyboard: translation of PC keys into 7-bit codes and the delivery
// of a code to the machine and the screen.
#include "devices/terminal/terminal_keyboard.h"

#include "core/machine.h"
#include "core/vk.h"
#include "devices/terminal/control_codes.h"
#include "devices/terminal/terminal_screen.h"

namespace {

struct KeyCode {
  int vk;
  int plain;    // -1: only with the shift lock
  int shifted;  // -1: same as plain
};

// Keys with their own codes, looked up first.
constexpr KeyCode kKeyCodes[] = {
    {VK_OEM_4, 91, -1},        {VK_OEM_5, 92, -1},     {VK_OEM_6, 93, -1},
    {VK_OEM_3, 96, 126},       {VK_OEM_COMMA, 44, 60}, {VK_OEM_MINUS, 45, 95},
    {VK_OEM_PERIOD, 46, 62},   {VK_OEM_2, 47, 63},     {VK_OEM_PLUS, 61, 43},
    {VK_OEM_1, 59, 58},        {VK_OEM_7, 39, 34},     {'2', -1, 64},
    {'1', -1, 33},             {'3', -1, 35},          {'4', -1, 36},
    {'5', -1, 37},             {'7', -1, 38},          {'9', -1, 40},
    {'0', -1, 41},             {'8', -1, 42},          {'6', -1, 94},
    {VK_DELETE, ctl::DEL, -1},
};

// Keys that deliver a code on release (function keys and Tab), for typing.
constexpr KeyCode kReleaseCodes[] = {
    {VK_F1 + 1, ctl::ESC, -1}, {VK_F12, ctl::FF, -1}, {VK_F1 + 2, ctl::DLE, -1}, {VK_F1 + 3, ctl::SOH, -1},
    {VK_TAB, ctl::CAN, -1},
};

// Keys a typist would use; leaves out the numeric pad and the virtual key
// numbers without a key of their own that the table passes through.
bool isTypingKey(int vk) {
  if (vk >= 58 && vk <= 64) return false;
  if (vk >= 91 && vk <= 95) return false;
  return vk < VK_NUMPAD0 || vk > VK_DIVIDE;
}

}  // namespace

int translateKey(int vk, bool shifted, bool setupMode) {
  if (vk >= VK_NUMPAD0 && vk <= VK_NUMPAD0 + 9) vk = vk - VK_NUMPAD0 + '0';  // then as the digit keys
  for (const KeyCode& k : kKeyCodes) {
    if (k.vk != vk) continue;
    if (shifted) return k.shifted >= 0 ? k.shifted : k.plain;
    if (k.plain >= 0) return k.plain;
    break;  // a digit without the shift lock: the digit itself, below
  }
  switch (vk) {
    case VK_DECIMAL: return 46;
    case VK_RETURN: return ctl::LF;
    case VK_BACK: return ctl::CR;
    default: break;
  }
  if (!setupMode) {
    switch (vk) {
      case VK_RIGHT: return ctl::EM;
      case VK_LEFT: return ctl::SUB;
      case VK_UP: return ctl::FS;
      case VK_DOWN: return ctl::GS;
      default: break;
    }
  }
  if (vk == VK_SPACE || (vk >= 48 && vk <= 95)) return vk;
  return -1;
}

int keyboardCode(int code, bool altCharset, bool shiftToggle, bool controlLock) {
  if (code > 64 && code < 94 && altCharset != shiftToggle) code += 32;
  if (controlLock) {
    while (code > 127) code -= 128;
    while (code > 31) code -= 32;
  }
  return code;
}

void deliverKey(Machine& m, int code) {
  TerminalState& t = m.terminal;
  code = keyboardCode(code, t.altCharset > 0, t.shiftToggle > 0, t.controlLock > 0);
  if (t.setupMode > 0) return;
  if (m.machineRunning && t.onLine > 0 && t.functionKeyDown == 0 && m.entryActive == 0 && m.jumpTaken == 0) {
    t.keyReady = 1;
    t.keyBuffer = code;
  }
  if (t.localEcho > 0) {
    if (t.transparentMode == 1)
      putTransparentChar(m, code);
    else
      putTerminalChar(m, code);
    m.screenChanged = 1;
  }
}

std::vector<KeyStroke> keysForCode(const Machine& m, int code) {
  const TerminalState& t = m.terminal;
  if (code < 0 || code > 127) return {};
  // Try the current shift lock and control lock first, then with one or both
  // toggled: a bare Shift toggles the shift lock, Caps Lock the control lock.
  for (int change = 0; change < 4; ++change) {
    bool shift = (t.shiftToggle > 0) != ((change & 1) != 0);
    bool control = (t.controlLock > 0) != ((change & 2) != 0);
    std::vector<KeyStroke> prefix;
    if (change & 1) prefix.push_back({VK_SHIFT});
    if (change & 2) prefix.push_back({VK_CAPITAL});
    for (int vk = 1; vk < 256; ++vk) {
      if (!isTypingKey(vk)) continue;
      int c = translateKey(vk, shift, t.setupMode > 0);
      if (c < 0 || keyboardCode(c, t.altCharset > 0, shift, control) != code) continue;
      prefix.push_back({vk});
      return prefix;
    }
    for (const KeyCode& k : kReleaseCodes) {
      if (keyboardCode(k.plain, t.altCharset > 0, shift, control) != code) continue;
      prefix.push_back({k.vk});
      return prefix;
    }
  }
  return {};
}
