// The visible screen as text: the first set is ASCII; the alternate set is
// KOI-7 N1, whose codes 96..126 are the Cyrillic capitals.
#include <string>

#include "core/machine.h"
#include "ui/terminal_screen.h"

namespace {

// KOI-7 N1 codes 96..126.
const char* const kCyrillic[31] = {"Ю", "А", "Б", "Ц", "Д", "Е", "Ф", "Г", "Х", "И", "Й",
                                   "К", "Л", "М", "Н", "О", "П", "Я", "Р", "С", "Т", "У",
                                   "Ж", "В", "Ь", "Ы", "З", "Ш", "Э", "Щ", "Ч"};

std::string cellText(int glyph, int code) {
  if (glyph == 0) return " ";  // empty, or a control code kept in transparent mode
  int c = code < 0 ? -code : code;
  if (c < 32 || c > 126) return " ";
  if (code > 0 && c >= 96) return kCyrillic[c - 96];
  return std::string(1, static_cast<char>(c));
}

}  // namespace

std::string terminalRowUtf8(const Machine& m, int row) {
  if (row < 0 || row >= kTermRows) return {};
  const TerminalState& t = m.terminal;
  std::string s;
  size_t keep = 0;
  for (int col = 0; col < kTermCols; ++col) {
    int i = row * kTermCols + col;
    s += cellText(t.screenGlyphs[i], t.screenCodes[i]);
    if (s.back() != ' ') keep = s.size();
  }
  s.resize(keep);
  return s;
}
