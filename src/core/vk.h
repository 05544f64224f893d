/*
 * Names key codes in an unscoped enum based on int, so code that holds a key as a plain int can
 * compare it with them without a cast.
 */
#pragma once
// Windows virtual-key numbers used by the key handlers.
enum Vk : int {
  VK_BACK = 8,
  VK_TAB = 9,
  VK_RETURN = 13,
  VK_SHIFT = 16,
  VK_CONTROL = 17,
  VK_CAPITAL = 20,
  VK_ESCAPE = 27,
  VK_SPACE = 32,
  VK_HOME = 36,
  VK_END = 35,
  VK_LEFT = 37,
  VK_UP = 38,
  VK_RIGHT = 39,
  VK_DOWN = 40,
  VK_INSERT = 45,
  VK_DELETE = 46,
  // The keypad digits are consecutive, so digit d is VK_NUMPAD0 + d: 7 gives 103.
  VK_NUMPAD0 = 96,
  VK_MULTIPLY = 106,
  VK_ADD = 107,
  VK_SUBTRACT = 109,
  VK_DECIMAL = 110,
  VK_DIVIDE = 111,
  VK_F1 = 112,
  VK_F12 = 123,
  VK_OEM_1 = 186,      // ;
  VK_OEM_PLUS = 187,   // =
  VK_OEM_COMMA = 188,  // ,
  VK_OEM_MINUS = 189,  // -
  VK_OEM_PERIOD = 190, // .
  VK_OEM_2 = 191,      // /
  VK_OEM_3 = 192,      // `
  VK_OEM_4 = 219,      // [
  VK_OEM_5 = 220,      // backslash
  VK_OEM_6 = 221,      // ]
  VK_OEM_7 = 222,      // '
};
