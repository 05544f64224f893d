// One table of the keys whose names follow no pattern; letters, digits,
// function keys and the keypad digits are ranges.
#include "ui/key_table.h"

#include "core/vk.h"

namespace {

// A row ties one virtual key to its name in each shell. Several rows may share a virtual key, as
// both Enter keys give VK_RETURN and both Shift keys VK_SHIFT, so the table answers from a shell's
// name to the virtual key; the other direction would be ambiguous.
struct KeyRow {
  int vk;
  int fltkKey;
  std::string_view domCode;
};

constexpr int kSeparator = 108;  // the keypad's separator key
constexpr int kAlt = 18, kPageUp = 33, kPageDown = 34;

using namespace fltk_key;
// Searched from first to last by either name column, so a symbol or code must stay unique within
// its column: a second row with the same name would never be reached.
constexpr KeyRow kKeys[] = {
    {VK_MULTIPLY, KP + '*', "NumpadMultiply"}, {VK_ADD, KP + '+', "NumpadAdd"},
    {kSeparator, KP + ',', "NumpadComma"},     {VK_SUBTRACT, KP + '-', "NumpadSubtract"},
    {VK_DECIMAL, KP + '.', "NumpadDecimal"},   {VK_DIVIDE, KP + '/', "NumpadDivide"},
    {VK_RETURN, KP_Enter, "NumpadEnter"},      {VK_SPACE, ' ', "Space"},
    {VK_ESCAPE, Escape, "Escape"},             {VK_RETURN, Enter, "Enter"},
    {VK_BACK, BackSpace, "Backspace"},         {VK_TAB, Tab, "Tab"},
    {VK_SHIFT, Shift_L, "ShiftLeft"},          {VK_SHIFT, Shift_R, "ShiftRight"},
    {VK_CONTROL, Control_L, "ControlLeft"},    {VK_CONTROL, Control_R, "ControlRight"},
    {kAlt, Alt_L, "AltLeft"},                  {kAlt, Alt_R, "AltRight"},
    {VK_CAPITAL, Caps_Lock, "CapsLock"},       {kPageUp, Page_Up, "PageUp"},
    {kPageDown, Page_Down, "PageDown"},        {VK_END, End, "End"},
    {VK_HOME, Home, "Home"},                   {VK_LEFT, Left, "ArrowLeft"},
    {VK_UP, Up, "ArrowUp"},                    {VK_RIGHT, Right, "ArrowRight"},
    {VK_DOWN, Down, "ArrowDown"},              {VK_INSERT, Insert, "Insert"},
    {VK_DELETE, Delete, "Delete"},             {VK_OEM_1, ';', "Semicolon"},
    {VK_OEM_PLUS, '=', "Equal"},               {VK_OEM_COMMA, ',', "Comma"},
    {VK_OEM_MINUS, '-', "Minus"},              {VK_OEM_PERIOD, '.', "Period"},
    {VK_OEM_2, '/', "Slash"},                  {VK_OEM_3, '`', "Backquote"},
    {VK_OEM_4, '[', "BracketLeft"},            {VK_OEM_5, '\\', "Backslash"},
    {VK_OEM_6, ']', "BracketRight"},           {VK_OEM_7, '\'', "Quote"},
};

// The number after a prefix ("F12" -> 12), or -1 when the rest is not 1 or 2 digits.
int numberAfter(std::string_view code, std::string_view prefix) {
  // substr cuts at the end of the text, so a code shorter than the prefix just compares unequal.
  if (code.substr(0, prefix.size()) != prefix) return -1;
  const std::string_view rest = code.substr(prefix.size());
  // Two digits at most keep n within 0..99, and a bare prefix such as "F" is refused here.
  if (rest.empty() || rest.size() > 2) return -1;
  int n = 0;
  for (char c : rest) {
    if (c < '0' || c > '9') return -1;
    n = 10 * n + (c - '0');
  }
  return n;
}

}  // namespace

// The ranges do not overlap: the keypad digits end at 0xffb9 and the function keys begin at
// 0xffbe. Letters of either case give the capital, so 'a' and 'A' both return 65.
int virtualKeyOfFltkKey(int k) {
  if (k >= 'a' && k <= 'z') return k - 'a' + 'A';
  if (k >= 'A' && k <= 'Z') return k;
  if (k >= '0' && k <= '9') return k;
  if (k >= F + 1 && k <= F + 12) return VK_F1 + (k - F - 1);
  if (k >= KP + '0' && k <= KP + '9') return VK_NUMPAD0 + (k - KP - '0');
  for (const KeyRow& row : kKeys)
    if (row.fltkKey == k) return row.vk;
  return 0;
}

int virtualKeyOfDomCode(std::string_view code) {
  if (code.size() == 4 && code.substr(0, 3) == "Key" && code[3] >= 'A' && code[3] <= 'Z') return code[3];
  if (code.size() == 6 && code.substr(0, 5) == "Digit" && code[5] >= '0' && code[5] <= '9') return code[5];
  // The lower bound also drops the -1 of a failed parse; "F12" gives VK_F1 + 11.
  if (const int f = numberAfter(code, "F"); f >= 1 && f <= 12) return VK_F1 + f - 1;
  // The length test admits a single digit only: "Numpad7" passes, "Numpad07" does not. "NumpadAdd"
  // fails in numberAfter and is found in the table.
  if (const int d = numberAfter(code, "Numpad"); d >= 0 && d <= 9 && code.size() == 7) return VK_NUMPAD0 + d;
  for (const KeyRow& row : kKeys)
    if (row.domCode == code) return row.vk;
  return 0;
}
