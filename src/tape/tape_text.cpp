// The tape's text: codes written one per line, the number reader and the
// instruction-start flag.
#include "tape/tape_text.h"

#include <charconv>
#include <climits>
#include <cstdlib>

#include "core/instruction_length.h"
#include "core/text.h"

std::string codeLine(int code) {
  // Written without printf: a saved program is a line per cell.
  char line[20] = "  ";
  // The two bytes held back are for the blank and line feed; the longest int, 11 characters, still
  // fits.
  char* end = std::to_chars(line + 2, line + sizeof line - 2, code).ptr;
  *end++ = ' ';
  *end++ = '\n';
  return std::string(line, end);
}

namespace {

bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r'; }
bool isDigit(char c) { return c >= '0' && c <= '9'; }

}  // namespace

ParsedNumber parseNumber(const char* text, int len) {
  int i = 0;
  while (i < len && isBlank(text[i])) ++i;
  const int start = i;
  if (i < len && (text[i] == '+' || text[i] == '-')) ++i;
  int digits = 0;
  while (i < len && isDigit(text[i])) ++i, ++digits;
  if (i < len && text[i] == '.') {
    ++i;
    while (i < len && isDigit(text[i])) ++i, ++digits;
  }
  // Blanks already passed are not counted here: length stays 0.
  if (digits == 0) return {};
  if (i < len && (text[i] == 'e' || text[i] == 'E')) {
    int j = i + 1;
    if (j < len && (text[j] == '+' || text[j] == '-')) ++j;
    int expDigits = 0;
    while (j < len && isDigit(text[j])) ++j, ++expDigits;
    // An exponent counts only with digits: "5e+" is taken as "5", length 1.
    if (expDigits > 0) i = j;
  }
  // The window has no terminating zero, which strtod needs, hence the copy.
  std::string number(text + start, text + i);
  return {std::strtod(number.c_str(), nullptr), i};
}

int truncToCode(double v) {
  // The bounds are exclusive, so 2147483647.9 still cuts to 2147483647; the negated test also
  // catches NaN.
  if (!(v > -2147483649.0 && v < 2147483648.0)) return INT_MIN;
  return static_cast<int>(v);
}

bool InstructionStart::isEnd(int code) {
  // A second byte is passed unexamined: 512 here is an operand, not an END.
  if (secondDue_) {
    secondDue_ = false;
    return false;
  }
  // Division cuts toward zero, so without the sign test -50 would count as high part 0.
  if (code >= 0 && isTwoByte(code / 100)) {
    secondDue_ = true;
    return false;
  }
  return code == kEndCode;
}
