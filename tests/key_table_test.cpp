// The key table both shells share: FLTK key symbols and DOM key codes of the
// same key give the same virtual key; unknown names give none.
#include <gtest/gtest.h>

#include "core/vk.h"
#include "ui/key_table.h"

namespace {

// One physical key as each shell reports it, with the virtual key that both lookups must return.
struct SameKey {
  int fltkKey;
  const char* domCode;
  int vk;
};

// FLTK gives letters in lower case while virtual keys use the upper-case code, so 'a' must become
// 'A'. Keypad symbols are KP plus the character: KP + '7' gives VK_NUMPAD0 + 7. Both Enter keys
// share VK_RETURN.
const SameKey kSameKeys[] = {
    {'a', "KeyA", 'A'},
    {'z', "KeyZ", 'Z'},
    {'0', "Digit0", '0'},
    {'9', "Digit9", '9'},
    {fltk_key::F + 1, "F1", VK_F1},
    {fltk_key::F + 12, "F12", VK_F12},
    {fltk_key::KP + '0', "Numpad0", VK_NUMPAD0},
    {fltk_key::KP + '7', "Numpad7", VK_NUMPAD0 + 7},
    {fltk_key::KP + '.', "NumpadDecimal", VK_DECIMAL},
    {fltk_key::KP + '-', "NumpadSubtract", VK_SUBTRACT},
    {fltk_key::KP_Enter, "NumpadEnter", VK_RETURN},
    {fltk_key::Enter, "Enter", VK_RETURN},
    {fltk_key::Escape, "Escape", VK_ESCAPE},
    {fltk_key::Shift_R, "ShiftRight", VK_SHIFT},
    {fltk_key::Control_L, "ControlLeft", VK_CONTROL},
    {fltk_key::Caps_Lock, "CapsLock", VK_CAPITAL},
    {fltk_key::Up, "ArrowUp", VK_UP},
    {fltk_key::Home, "Home", VK_HOME},
    {fltk_key::End, "End", VK_END},
    {fltk_key::Delete, "Delete", VK_DELETE},
    {'=', "Equal", VK_OEM_PLUS},
    {'.', "Period", VK_OEM_PERIOD},
    {'\\', "Backslash", VK_OEM_5},
    {'\'', "Quote", VK_OEM_7},
};

TEST(KeyTable, BothShellsNameTheSameKeys) {
  for (const SameKey& k : kSameKeys) {
    // The DOM name labels this failure too, as a bare FLTK number would not identify the row.
    EXPECT_EQ(virtualKeyOfFltkKey(k.fltkKey), k.vk) << k.domCode;
    EXPECT_EQ(virtualKeyOfDomCode(k.domCode), k.vk) << k.domCode;
  }
}

TEST(KeyTable, NamesWithoutAKeyGiveNone) {
  // Near misses check that the whole name is matched: "F1x" must not pass as F1, nor "Digit10" as
  // Digit1.
  for (const char* code : {"", "Key", "KeyAB", "Keya", "Digit", "Digit10", "F0", "F13", "F1x", "Numpad10",
                           "NumpadX", "MetaLeft", "ContextMenu", "IntlBackslash"})
    EXPECT_EQ(virtualKeyOfDomCode(code), 0) << code;
  // F and F + 13 lie just outside F1 to F12. The braces make '!' an int, since the list needs one
  // element type.
  for (int key : {0, fltk_key::F, fltk_key::F + 13, int{'!'}, fltk_key::KP + '9' + 1, 0xffe7 /* Meta_L */})
    EXPECT_EQ(virtualKeyOfFltkKey(key), 0) << key;
}

}  // namespace
