// The visible screen as text: the first set is ASCII; the alternate set is
// KOI-7 N1, whose codes 96..126 are the Cyrillic capitals.
#include "devices/terminal/terminal_text.h"

#include <string>
#include <vector>

#include "core/machine.h"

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

// One UTF-8 sequence from s at i; -1 for a malformed one (i moves past it).
long nextCodePoint(const std::string& s, size_t& i) {
  unsigned char b = static_cast<unsigned char>(s[i++]);
  int extra = b < 0x80 ? 0 : (b & 0xE0) == 0xC0 ? 1 : (b & 0xF0) == 0xE0 ? 2 : (b & 0xF8) == 0xF0 ? 3 : -1;
  if (extra < 0) return -1;
  long cp = extra == 0 ? b : b & (0x3F >> extra);
  for (int k = 0; k < extra; ++k) {
    if (i >= s.size() || (static_cast<unsigned char>(s[i]) & 0xC0) != 0x80) return -1;
    cp = (cp << 6) | (static_cast<unsigned char>(s[i++]) & 0x3F);
  }
  return cp;
}

// The KOI-7 N1 code of a Cyrillic letter (small letters as capitals); -1 if none.
int cyrillicCode(long cp) {
  if (cp >= 0x430 && cp <= 0x44F) cp -= 0x20;  // small to capital
  for (int k = 0; k < 31; ++k) {
    size_t at = 0;
    std::string letter = kCyrillic[k];
    if (nextCodePoint(letter, at) == cp) return 96 + k;
  }
  return -1;
}

}  // namespace

std::vector<int> terminalCodesOfText(const std::string& text) {
  std::vector<int> codes;
  size_t i = 0;
  while (i < text.size()) {
    long cp = nextCodePoint(text, i);
    if (cp >= 0 && cp < 128) {
      codes.push_back(static_cast<int>(cp));
    } else if (int c = cyrillicCode(cp); c >= 0) {
      codes.push_back(c);
    }
  }
  return codes;
}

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
