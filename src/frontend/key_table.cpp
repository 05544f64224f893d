// The one key table of the shells: which PC key plays which virtual key, by
// the X keysym FLTK reports and by the browser's KeyboardEvent.code. Letters,
// digits, F1-F12 and the keypad digits follow a rule; every other key is a row.
#include <cstddef>
#include <string_view>

#include "frontend/front_end.h"
#include "frontend/key_table.h"

namespace {

constexpr int kKeysymF1 = 0xffbe;      // F1..F12 follow one another
constexpr int kKeysymKeypad0 = 0xffb0; // keypad 0..9 likewise

}  // namespace

const KeyRow kKeyRows[] = {
    {VK_MULTIPLY, 0xffaa, "NumpadMultiply", nullptr},
    {VK_ADD, 0xffab, "NumpadAdd", nullptr},
    {108, 0xffac, "NumpadComma", nullptr},  // keypad separator
    {VK_SUBTRACT, 0xffad, "NumpadSubtract", "NumMinus"},
    {VK_DECIMAL, 0xffae, "NumpadDecimal", "NumDot"},
    {VK_DIVIDE, 0xffaf, "NumpadDivide", nullptr},
    {VK_RETURN, 0xff8d, "NumpadEnter", nullptr},
    {VK_RETURN, 0xff0d, "Enter", "Enter"},
    {VK_SPACE, ' ', "Space", "Space"},
    {VK_ESCAPE, 0xff1b, "Escape", "Esc"},
    {VK_BACK, 0xff08, "Backspace", "Backspace"},
    {VK_TAB, 0xff09, "Tab", "Tab"},
    {VK_SHIFT, 0xffe1, "ShiftLeft", "Shift"},
    {VK_SHIFT, 0xffe2, "ShiftRight", nullptr},
    {VK_CONTROL, 0xffe3, "ControlLeft", "Ctrl"},
    {VK_CONTROL, 0xffe4, "ControlRight", nullptr},
    {18, 0xffe9, "AltLeft", nullptr},  // Alt
    {18, 0xffea, "AltRight", nullptr},
    {VK_CAPITAL, 0xffe5, "CapsLock", "CapsLock"},
    {33, 0xff55, "PageUp", nullptr},
    {34, 0xff56, "PageDown", nullptr},
    {VK_END, 0xff57, "End", "End"},
    {VK_HOME, 0xff50, "Home", "Home"},
    {VK_LEFT, 0xff51, "ArrowLeft", "Left"},
    {VK_UP, 0xff52, "ArrowUp", "Up"},
    {VK_RIGHT, 0xff53, "ArrowRight", "Right"},
    {VK_DOWN, 0xff54, "ArrowDown", "Down"},
    {VK_INSERT, 0xff63, "Insert", "Insert"},
    {VK_DELETE, 0xffff, "Delete", "Delete"},
    // Punctuation: the keysym is the character, which is also the token.
    {VK_OEM_1, ';', "Semicolon", nullptr},
    {VK_OEM_PLUS, '=', "Equal", nullptr},
    {VK_OEM_COMMA, ',', "Comma", nullptr},
    {VK_OEM_MINUS, '-', "Minus", nullptr},
    {VK_OEM_PERIOD, '.', "Period", nullptr},
    {VK_OEM_2, '/', "Slash", nullptr},
    {VK_OEM_3, '`', "Backquote", nullptr},
    {VK_OEM_4, '[', "BracketLeft", nullptr},
    {VK_OEM_5, '\\', "Backslash", nullptr},
    {VK_OEM_6, ']', "BracketRight", nullptr},
    {VK_OEM_7, '\'', "Quote", nullptr},
};
const size_t kKeyRowCount = sizeof kKeyRows / sizeof kKeyRows[0];

int virtualKeyOfKeysym(int k) {
  if (k >= 'a' && k <= 'z') return k - 'a' + 'A';
  if (k >= 'A' && k <= 'Z') return k;
  if (k >= '0' && k <= '9') return k;
  if (k >= kKeysymF1 && k < kKeysymF1 + 12) return VK_F1 + (k - kKeysymF1);
  if (k >= kKeysymKeypad0 && k < kKeysymKeypad0 + 10) return VK_NUMPAD0 + (k - kKeysymKeypad0);
  for (const KeyRow& r : kKeyRows)
    if (r.keysym == k) return r.vk;
  return 0;
}

namespace {

// The digit of a one-digit suffix after prefix ("Digit5" -> 5), or -1.
int digitAfter(std::string_view code, std::string_view prefix) {
  if (code.size() != prefix.size() + 1 || code.substr(0, prefix.size()) != prefix) return -1;
  const char d = code.back();
  return d >= '0' && d <= '9' ? d - '0' : -1;
}

}  // namespace

int virtualKeyOfDomCode(std::string_view code) {
  if (code.size() == 4 && code.substr(0, 3) == "Key" && code[3] >= 'A' && code[3] <= 'Z') return code[3];
  if (int d = digitAfter(code, "Digit"); d >= 0) return '0' + d;
  if (int d = digitAfter(code, "Numpad"); d >= 0) return VK_NUMPAD0 + d;
  if (code.size() >= 2 && code.size() <= 3 && code[0] == 'F') {
    int n = 0;
    for (char c : code.substr(1)) n = c >= '0' && c <= '9' ? 10 * n + (c - '0') : -100;
    if (n >= 1 && n <= 12 && code[1] != '0') return VK_F1 + n - 1;
    return 0;
  }
  for (const KeyRow& r : kKeyRows)
    if (code == r.domCode) return r.vk;
  return 0;
}
