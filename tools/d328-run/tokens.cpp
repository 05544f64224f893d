// The headless runner's tokens: key names and characters turned into virtual
// keys with their modifiers, menu items and typed text.
#include "d328-run/tokens.h"

#include <cctype>
#include <map>

#include "core/vk.h"
#include "d328-run/options.h"

namespace {

// A number written with digits only, within lo..hi.
std::optional<uint64_t> inRange(const std::string& text, uint64_t lo, uint64_t hi) {
  // The upper bound is left to strictNumber and the lower one is tested here, so "0" fails for a
  // range of 1..12.
  auto n = strictNumber(text, hi);
  if (!n || *n < lo) return std::nullopt;
  return n;
}


// Virtual key codes of digits and letters equal the ASCII digits and capitals, so 'a' and 'A' both
// give 65. A capital does not set Shift; that takes the prefix.
std::optional<int> singleCharacterKey(char c) {
  if (c >= '0' && c <= '9') return c;
  if (std::isalpha(static_cast<unsigned char>(c))) return std::toupper(static_cast<unsigned char>(c));
  static const std::map<char, int> oem = {
      {'`', VK_OEM_3},     {'-', VK_OEM_MINUS}, {'=', VK_OEM_PLUS},   {'[', VK_OEM_4},
      {']', VK_OEM_6},     {'\\', VK_OEM_5},    {';', VK_OEM_1},      {'\'', VK_OEM_7},
      {',', VK_OEM_COMMA}, {'.', VK_OEM_PERIOD}, {'/', VK_OEM_2}};
  auto it = oem.find(c);
  if (it != oem.end()) return it->second;
  return std::nullopt;
}

std::optional<int> namedKey(const std::string& name) {
  static const std::map<std::string, int> names = {
      {"Enter", VK_RETURN}, {"Esc", VK_ESCAPE},     {"Backspace", VK_BACK}, {"Tab", VK_TAB},
      {"Space", VK_SPACE},  {"Insert", VK_INSERT},  {"Delete", VK_DELETE}, {"Home", VK_HOME},
      {"End", VK_END},      {"Up", VK_UP},          {"Down", VK_DOWN},     {"Left", VK_LEFT},
      {"Right", VK_RIGHT},  {"CapsLock", VK_CAPITAL}, {"Shift", VK_SHIFT}, {"Ctrl", VK_CONTROL},
      {"NumDot", VK_DECIMAL}, {"NumMinus", VK_SUBTRACT}};
  // Exact names are tried before the numbered ones; otherwise NumDot and NumMinus would fail as
  // numbers in the Num branch.
  auto it = names.find(name);
  if (it != names.end()) return it->second;
  // F1..F12 and Num0..Num9: the number is digits only and in range.
  if (name.size() >= 2 && name[0] == 'F') {
    // The function key codes are consecutive, so F12 becomes VK_F1 + 11.
    if (auto n = inRange(name.substr(1), 1, 12)) return VK_F1 + static_cast<int>(*n) - 1;
    return std::nullopt;
  }
  if (name.size() > 3 && name.compare(0, 3, "Num") == 0) {
    if (auto n = inRange(name.substr(3), 0, 9)) return VK_NUMPAD0 + static_cast<int>(*n);
    return std::nullopt;
  }
  return std::nullopt;
}

}  // namespace

// Strips prefixes in any order, then looks up what is left. "Ctrl+Shift+X" loses "Ctrl+", then
// "Shift+", and ends as key 88 with both flags set.
std::optional<KeyToken> parseKeyToken(const std::string& token) {
  KeyToken k;
  std::string rest = token;
  for (;;) {
    // The size test demands something after the prefix, so a bare "Shift+" is left whole and found
    // unknown, while "Shift" is a key by itself.
    if (rest.size() > 6 && rest.compare(0, 6, "Shift+") == 0) {
      k.shift = true;
      rest = rest.substr(6);
    } else if (rest.size() > 5 && rest.compare(0, 5, "Ctrl+") == 0) {
      k.ctrl = true;
      rest = rest.substr(5);
    } else {
      break;
    }
  }
  // An empty token goes to namedKey, which finds nothing, so rest[0] is read only when there is
  // one character.
  std::optional<int> vk = rest.size() == 1 ? singleCharacterKey(rest[0]) : namedKey(rest);
  if (!vk) return std::nullopt;
  k.vk = *vk;
  return k;
}
