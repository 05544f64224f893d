// Text typed on the terminal keyboard: the codes of a text and the key
// strokes that give each one.
#include <string>
#include <vector>

#include "devices/terminal/terminal_keyboard.h"
#include "devices/terminal/terminal_text.h"
#include "frontend/front_end.h"

std::vector<int> codesOfTypedText(const std::string& utf8) { return terminalCodesOfText(utf8); }

bool typeTerminalCode(Machine& m, KeyTokenPress& keys, int code) {
  const std::vector<KeyStroke> strokes = keysForCode(m, code);
  for (const KeyStroke& s : strokes) keys.press({s.vk, s.shift, s.ctrl});
  return !strokes.empty();
}
