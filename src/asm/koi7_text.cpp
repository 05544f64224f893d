// One source character to its KOI-7 code.
#include "asm/koi7_text.h"

#include <vector>

#include "devices/terminal/terminal_text.h"

// A single byte keeps its value within 32..95; a longer sequence must convert to exactly one
// terminal code from 96 up.
int koi7Code(const std::string& ch) {
  if (ch.size() == 1) {
    const int c = static_cast<unsigned char>(ch[0]);
    return c >= 32 && c <= 95 ? c : -1;
  }
  const std::vector<int> codes = terminalCodesOfText(ch);
  return codes.size() == 1 && codes[0] >= 96 ? codes[0] : -1;
}
