// Key tokens ("5", "Enter", "Shift+=", "Ctrl+Shift+X") turned into virtual
// keys with their modifiers, and pressed as a hand presses them.
#include <cctype>

#include "frontend/front_end.h"
#include "frontend/key_table.h"

namespace {

// A number written with digits only, within lo..hi.
std::optional<uint64_t> inRange(const std::string& text, uint64_t lo, uint64_t hi) {
  // The upper bound goes along to strictNumber, which refuses a larger number while reading, so
  // only the lower bound is left to test.
  auto n = strictNumber(text, hi);
  if (!n || *n < lo) return std::nullopt;
  return n;
}

// Digits, letters (either case) and the punctuation keys name themselves.
std::optional<int> singleCharacterKey(char c) {
  // The virtual key of a digit or letter is its character, with letters in upper case, so 'x' and
  // 'X' both give the same key.
  if (c >= '0' && c <= '9') return c;
  if (std::isalpha(static_cast<unsigned char>(c))) return std::toupper(static_cast<unsigned char>(c));
  // Rows with a token are passed over: a lone blank is refused here and has to be written as
  // Space.
  for (size_t i = 0; i < kKeyRowCount; ++i)
    if (kKeyRows[i].keysym == static_cast<unsigned char>(c) && !kKeyRows[i].token) return kKeyRows[i].vk;
  return std::nullopt;
}

// Names match with their exact case, the table first. Leading zeros pass, so F05 is F5, while F0
// and F13 give nullopt.
std::optional<int> namedKey(const std::string& name) {
  for (size_t i = 0; i < kKeyRowCount; ++i)
    if (kKeyRows[i].token && name == kKeyRows[i].token) return kKeyRows[i].vk;
  // F1..F12 and Num0..Num9: the number is digits only and in range.
  if (name.size() >= 2 && name[0] == 'F') {
    if (auto n = inRange(name.substr(1), 1, 12)) return VK_F1 + static_cast<int>(*n) - 1;
    return std::nullopt;
  }
  // NumMinus and NumDot were already found in the table, so what follows Num here has to be a
  // number from 0 to 9.
  if (name.size() > 3 && name.compare(0, 3, "Num") == 0) {
    if (auto n = inRange(name.substr(3), 0, 9)) return VK_NUMPAD0 + static_cast<int>(*n);
    return std::nullopt;
  }
  return std::nullopt;
}

}  // namespace

std::optional<uint64_t> strictNumber(const std::string& s, uint64_t max) {
  if (s.empty() || s.size() > 20) return std::nullopt;
  uint64_t n = 0;
  for (char c : s) {
    if (c < '0' || c > '9') return std::nullopt;
    const uint64_t digit = static_cast<uint64_t>(c - '0');
    // Tested before multiplying, so n can neither pass max nor wrap. With max 12 and n = 1, the
    // digit 2 passes since (12 - 2) / 10 = 1, and the digit 3 fails since (12 - 3) / 10 = 0. The
    // test digit > max comes first because max - digit is unsigned.
    if (digit > max || n > (max - digit) / 10) return std::nullopt;
    n = 10 * n + digit;
  }
  return n;
}

std::optional<KeyToken> parseKeyToken(const std::string& token) {
  KeyToken k;
  std::string rest = token;
  for (;;) {
    // The prefixes may come in either order. Something has to follow each one: "Shift+" alone is
    // not stripped and then fails as a name.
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

// Does nothing unless an earlier press left Ctrl down. The state is cleared before onKeyUp, so the
// key already counts as up while the release is handled.
void KeyTokenPress::releaseCtrl() {
  if (!ctrlKept_) return;
  ctrlKept_ = false;
  held_.ctrl = false;
  onKeyUp(m_, VK_CONTROL);
}

// With holdCtrl, Ctrl stays down from one Ctrl token to the next: two presses of Ctrl+X send Ctrl
// down once, then X down and up twice. The release comes from releaseCtrl or from the next press
// that lacks Ctrl or holdCtrl.
void KeyTokenPress::press(const KeyToken& k, bool holdCtrl) {
  if (!k.ctrl || !holdCtrl) releaseCtrl();
  // Modifiers go down first and come up last, as on a keyboard.
  if (k.ctrl && !ctrlKept_) {
    held_.ctrl = true;
    onKeyDown(m_, VK_CONTROL);
  }
  if (k.shift) {
    held_.shift = true;
    onKeyDown(m_, VK_SHIFT);
  }
  // A modifier pressed as the key itself has to show in held_ too, but only between its own down
  // and up; Caps Lock instead turns over and stays.
  if (k.vk == VK_SHIFT) held_.shift = true;
  if (k.vk == VK_CONTROL) held_.ctrl = true;
  if (k.vk == VK_CAPITAL) held_.capsLock = !held_.capsLock;
  onKeyDown(m_, k.vk);
  if (k.vk == VK_SHIFT) held_.shift = false;
  if (k.vk == VK_CONTROL) held_.ctrl = false;
  onKeyUp(m_, k.vk);
  if (k.shift) {
    held_.shift = false;
    onKeyUp(m_, VK_SHIFT);
  }
  if (k.ctrl) {
    if (holdCtrl) {
      ctrlKept_ = true;
    } else {
      held_.ctrl = false;
      onKeyUp(m_, VK_CONTROL);
    }
  }
}

// Plain items must match whole; items with a file match by their beginning, and the rest is the
// path as it stands, even an empty one.
std::optional<MenuToken> parseMenuToken(const std::string& item) {
  static const struct {
    const char* name;
    int id;
  } kFixed[] = {{"display", MENU_DISPLAY}, {"machine", MENU_MACHINE}, {"close-tape", MENU_CLOSE_TAPE}, {"exit", MENU_EXIT}},
    kWithFile[] = {{"open-tape=", MENU_OPEN_TAPE}, {"save-state=", MENU_SAVE_STATE}, {"load-state=", MENU_LOAD_STATE}};
  for (const auto& f : kFixed)
    if (item == f.name) return MenuToken{f.id, "", false};
  for (const auto& f : kWithFile)
    if (item.rfind(f.name, 0) == 0) return MenuToken{f.id, item.substr(std::string(f.name).size()), true};
  return std::nullopt;
}
