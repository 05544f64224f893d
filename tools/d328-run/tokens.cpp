#include "d328-run/tokens.h"

#include <cctype>
#include <map>

#include "core/vk.h"

namespace {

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
  auto it = names.find(name);
  if (it != names.end()) return it->second;
  if (name.size() >= 2 && name[0] == 'F' && std::isdigit(static_cast<unsigned char>(name[1]))) {
    int n = 0;
    for (size_t i = 1; i < name.size(); ++i) {
      if (!std::isdigit(static_cast<unsigned char>(name[i]))) return std::nullopt;
      n = 10 * n + (name[i] - '0');
    }
    if (n >= 1 && n <= 12) return VK_F1 + n - 1;
    return std::nullopt;
  }
  if (name.size() == 4 && name.compare(0, 3, "Num") == 0 && std::isdigit(static_cast<unsigned char>(name[3])))
    return VK_NUMPAD0 + (name[3] - '0');
  return std::nullopt;
}

}  // namespace

std::optional<KeyToken> parseKeyToken(const std::string& token) {
  KeyToken k;
  std::string rest = token;
  for (;;) {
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
  std::optional<int> vk = rest.size() == 1 ? singleCharacterKey(rest[0]) : namedKey(rest);
  if (!vk) return std::nullopt;
  k.vk = *vk;
  return k;
}
