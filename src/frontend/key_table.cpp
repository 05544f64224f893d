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
    {VK_MULTIPLY, 0xffaa, "NumpadMultiply", nullptr, KeyUse::None},
    {VK_ADD, 0xffab, "NumpadAdd", nullptr, KeyUse::None},
    {108, 0xffac, "NumpadComma", nullptr, KeyUse::None},  // keypad separator
    {VK_SUBTRACT, 0xffad, "NumpadSubtract", "NumMinus", KeyUse::Plain},
    {VK_DECIMAL, 0xffae, "NumpadDecimal", "NumDot", KeyUse::Plain},
    {VK_DIVIDE, 0xffaf, "NumpadDivide", nullptr, KeyUse::None},
    {VK_RETURN, 0xff8d, "NumpadEnter", nullptr, KeyUse::Plain},
    {VK_RETURN, 0xff0d, "Enter", "Enter", KeyUse::Plain},
    {VK_SPACE, ' ', "Space", "Space", KeyUse::Plain},
    {VK_ESCAPE, 0xff1b, "Escape", "Esc", KeyUse::Plain},
    {VK_BACK, 0xff08, "Backspace", "Backspace", KeyUse::Plain},
    {VK_TAB, 0xff09, "Tab", "Tab", KeyUse::Plain},
    {VK_SHIFT, 0xffe1, "ShiftLeft", "Shift", KeyUse::WithCtrl},
    {VK_SHIFT, 0xffe2, "ShiftRight", nullptr, KeyUse::WithCtrl},
    {VK_CONTROL, 0xffe3, "ControlLeft", "Ctrl", KeyUse::WithCtrl},
    {VK_CONTROL, 0xffe4, "ControlRight", nullptr, KeyUse::WithCtrl},
    {18, 0xffe9, "AltLeft", nullptr, KeyUse::None},  // Alt
    {18, 0xffea, "AltRight", nullptr, KeyUse::None},
    {VK_CAPITAL, 0xffe5, "CapsLock", "CapsLock", KeyUse::Plain},
    {33, 0xff55, "PageUp", nullptr, KeyUse::None},
    {34, 0xff56, "PageDown", nullptr, KeyUse::None},
    {VK_END, 0xff57, "End", "End", KeyUse::Plain},
    {VK_HOME, 0xff50, "Home", "Home", KeyUse::Plain},
    {VK_LEFT, 0xff51, "ArrowLeft", "Left", KeyUse::WithCtrl},
    {VK_UP, 0xff52, "ArrowUp", "Up", KeyUse::Plain},
    {VK_RIGHT, 0xff53, "ArrowRight", "Right", KeyUse::WithCtrl},
    {VK_DOWN, 0xff54, "ArrowDown", "Down", KeyUse::Plain},
    {VK_INSERT, 0xff63, "Insert", "Insert", KeyUse::Plain},
    {VK_DELETE, 0xffff, "Delete", "Delete", KeyUse::Plain},
    // Punctuation: the keysym is the character, which is also the token.
    {VK_OEM_1, ';', "Semicolon", nullptr, KeyUse::Plain},
    {VK_OEM_PLUS, '=', "Equal", nullptr, KeyUse::WithCtrl},
    {VK_OEM_COMMA, ',', "Comma", nullptr, KeyUse::Plain},
    {VK_OEM_MINUS, '-', "Minus", nullptr, KeyUse::WithCtrl},
    {VK_OEM_PERIOD, '.', "Period", nullptr, KeyUse::Plain},
    {VK_OEM_2, '/', "Slash", nullptr, KeyUse::WithCtrl},
    {VK_OEM_3, '`', "Backquote", nullptr, KeyUse::Plain},
    {VK_OEM_4, '[', "BracketLeft", nullptr, KeyUse::WithCtrl},
    {VK_OEM_5, '\\', "Backslash", nullptr, KeyUse::Plain},
    {VK_OEM_6, ']', "BracketRight", nullptr, KeyUse::Plain},
    {VK_OEM_7, '\'', "Quote", nullptr, KeyUse::WithCtrl},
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

bool isLetterCode(std::string_view code) {
  return code.size() == 4 && code.substr(0, 3) == "Key" && code[3] >= 'A' && code[3] <= 'Z';
}

// n of "Fn" for F1..F12, else 0.
int functionKeyNumber(std::string_view code) {
  if (code.size() < 2 || code.size() > 3 || code[0] != 'F' || code[1] == '0') return 0;
  int n = 0;
  for (char c : code.substr(1)) {
    if (c < '0' || c > '9') return 0;
    n = 10 * n + (c - '0');
  }
  return n <= 12 ? n : 0;
}

const KeyRow* rowOfDomCode(std::string_view code) {
  for (const KeyRow& r : kKeyRows)
    if (code == r.domCode) return &r;
  return nullptr;
}

// The keys that follow a rule: letters alone; digits, main and keypad, with
// Ctrl too (direct codes); F1..F9 alone. F10 and F11 have no use; F12 (the
// terminal's FF) is left to the browser, whose developer tools it opens, and
// the page gives it on a key of its own.
KeyUse useOfDomCode(std::string_view code) {
  if (isLetterCode(code)) return KeyUse::Plain;
  if (digitAfter(code, "Digit") >= 0 || digitAfter(code, "Numpad") >= 0) return KeyUse::WithCtrl;
  if (const int n = functionKeyNumber(code)) return n <= 9 ? KeyUse::Plain : KeyUse::None;
  const KeyRow* r = rowOfDomCode(code);
  return r ? r->use : KeyUse::None;
}

}  // namespace

int virtualKeyOfDomCode(std::string_view code) {
  if (isLetterCode(code)) return code[3];
  if (int d = digitAfter(code, "Digit"); d >= 0) return '0' + d;
  if (int d = digitAfter(code, "Numpad"); d >= 0) return VK_NUMPAD0 + d;
  if (code.size() >= 2 && code[0] == 'F' && code[1] >= '0' && code[1] <= '9') {
    const int n = functionKeyNumber(code);
    return n ? VK_F1 + n - 1 : 0;
  }
  const KeyRow* r = rowOfDomCode(code);
  return r ? r->vk : 0;
}

bool pageTakesKey(std::string_view code, bool ctrl) {
  const KeyUse use = useOfDomCode(code);
  return use == KeyUse::WithCtrl || (use == KeyUse::Plain && !ctrl);
}
