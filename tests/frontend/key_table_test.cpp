// The shells' one key table: a key reaches the same virtual key by its X
// keysym (the window), its browser code (the page) and its key token (the
// runner and scripts); keys the machine has no use for give 0 or no token.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "frontend/front_end.h"

namespace {

struct KeyCase {
  int keysym;
  const char* domCode;
  const char* token;  // nullptr: the key has no token
  int vk;
};

const KeyCase kKeys[] = {
    {'a', "KeyA", "a", 'A'},
    {'Z', "KeyZ", "Z", 'Z'},
    {'0', "Digit0", "0", '0'},
    {'9', "Digit9", "9", '9'},
    {0xffbe, "F1", "F1", VK_F1},
    {0xffc6, "F9", "F9", VK_F1 + 8},
    {0xffc9, "F12", "F12", VK_F12},
    {0xffb0, "Numpad0", "Num0", VK_NUMPAD0},
    {0xffb7, "Numpad7", "Num7", VK_NUMPAD0 + 7},
    {0xffae, "NumpadDecimal", "NumDot", VK_DECIMAL},
    {0xffad, "NumpadSubtract", "NumMinus", VK_SUBTRACT},
    {0xffab, "NumpadAdd", nullptr, VK_ADD},
    {0xff8d, "NumpadEnter", nullptr, VK_RETURN},
    {0xff0d, "Enter", "Enter", VK_RETURN},
    {0xff1b, "Escape", "Esc", VK_ESCAPE},
    {' ', "Space", "Space", VK_SPACE},
    {0xffe1, "ShiftLeft", "Shift", VK_SHIFT},
    {0xffe4, "ControlRight", nullptr, VK_CONTROL},
    {0xffe5, "CapsLock", "CapsLock", VK_CAPITAL},
    {0xff52, "ArrowUp", "Up", VK_UP},
    {0xff51, "ArrowLeft", "Left", VK_LEFT},
    {0xff50, "Home", "Home", VK_HOME},
    {0xff57, "End", "End", VK_END},
    {0xffff, "Delete", "Delete", VK_DELETE},
    {'=', "Equal", "=", VK_OEM_PLUS},
    {'.', "Period", ".", VK_OEM_PERIOD},
    {'\\', "Backslash", "\\", VK_OEM_5},
    {'\'', "Quote", "'", VK_OEM_7},
};

TEST(KeyTable, EveryShellFindsTheSameVirtualKey) {
  for (const KeyCase& k : kKeys) {
    EXPECT_EQ(virtualKeyOfKeysym(k.keysym), k.vk) << k.domCode;
    EXPECT_EQ(virtualKeyOfDomCode(k.domCode), k.vk) << k.domCode;
    if (!k.token) continue;
    std::optional<KeyToken> t = parseKeyToken(k.token);
    ASSERT_TRUE(t) << k.token;
    EXPECT_EQ(t->vk, k.vk) << k.token;
    EXPECT_FALSE(t->shift || t->ctrl) << k.token;
  }
}

TEST(KeyTable, KeysWithoutUseGiveNothing) {
  for (int keysym : {0, 0xffbd, 0xffca, 0xffba, int('!'), 0x1000000})
    EXPECT_EQ(virtualKeyOfKeysym(keysym), 0) << keysym;
  for (const char* code : {"", "Key", "KeyAA", "Keya", "Digit", "Digit10", "F0", "F13", "F01", "Fn", "MetaLeft",
                           "Numpad", "NumpadEqual", "ArrowUpper"})
    EXPECT_EQ(virtualKeyOfDomCode(code), 0) << code;
  // A blank and the keypad's unnamed keys are no tokens.
  for (const char* token : {" ", "NumpadAdd", "Num", "Shift+", "+"}) EXPECT_FALSE(parseKeyToken(token)) << token;
}

// The page takes from the browser only the keys of the machine's key map;
// the browser keeps full screen, its developer tools, reload, find and
// scrolling, while Ctrl with digits, = and - stay the machine's.
TEST(KeyTable, PageTakesOnlyTheKeysOfTheKeyMap) {
  struct Case {
    const char* code;
    bool ctrl;
    bool taken;
  };
  const Case cases[] = {
      {"F11", false, false},         {"F12", false, false},       {"F10", false, false},
      {"KeyR", true, false},         {"KeyF", true, false},       {"PageDown", false, false},
      {"PageUp", false, false},      {"AltLeft", false, false},   {"F5", true, false},
      {"NumpadAdd", false, false},   {"MetaLeft", false, false},  {"", false, false},
      {"Digit0", true, true},        {"Digit7", true, true},      {"Numpad3", true, true},
      {"Equal", true, true},         {"Minus", true, true},       {"Quote", true, true},
      {"BracketLeft", true, true},   {"Slash", true, true},       {"ArrowLeft", true, true},
      {"ControlLeft", true, true},   {"ShiftRight", true, true},  {"Period", true, false},
      {"KeyR", false, true},         {"KeyF", false, true},       {"Digit0", false, true},
      {"F1", false, true},           {"F5", false, true},         {"F9", false, true},
      {"Escape", false, true},       {"Home", false, true},       {"End", false, true},
      {"Tab", false, true},          {"NumpadDecimal", false, true}, {"NumpadEnter", false, true},
      {"Backslash", false, true},    {"ArrowUp", false, true},    {"ArrowUp", true, false},
  };
  for (const Case& c : cases) EXPECT_EQ(pageTakesKey(c.code, c.ctrl), c.taken) << c.code << (c.ctrl ? " with Ctrl" : "");
}

}  // namespace
