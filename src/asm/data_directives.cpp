// TEXT, BYTE and WORD operands read into the bytes they place.
#include "asm/data_directives.h"

#include "asm/koi7_text.h"

namespace {

// The line is left at 0, since only the token is known here; Assembly::fail takes the column and
// message and adds the line.
bool fail(AsmError& error, int column, const std::string& message) {
  error = {0, column, message};
  return false;
}

}  // namespace

// Bytes are appended as characters are read, so after an error those before the bad character
// remain.
bool readText(const Token& operands, std::vector<uint8_t>& bytes, AsmError& error) {
  const Token t = trimToken(operands);
  const std::string& s = t.text;
  // The length test catches a lone quote, which is both first and last character.
  if (s.size() < 2 || s.front() != '"' || s.back() != '"')
    return fail(error, t.column, "TEXT needs a string in double quotes");
  for (size_t i = 1; i + 1 < s.size();) {
    if (s[i] == '\\') {
      ++i;
      // A backslash just before the closing quote is refused, as the quote would then be both
      // escaped and the end.
      if (i + 1 >= s.size() || (s[i] != '"' && s[i] != '\\'))
        return fail(error, columnAt(s, i, t.column), "only \\\" and \\\\ are escapes");
    }
    // At least one byte is taken, so the loop moves on even if the length comes back as 0.
    const size_t n = std::max<size_t>(1, utf8Length(s, i));
    const std::string ch = s.substr(i, n);
    const int code = koi7Code(ch);
    if (code < 0) return fail(error, columnAt(s, i, t.column), "character " + ch + " has no KOI-7 code");
    bytes.push_back(static_cast<uint8_t>(code));
    i += n;
  }
  return true;
}

bool splitItems(const Token& operands, std::vector<Token>& items, AsmError& error) {
  const std::string& s = operands.text;
  size_t from = 0;
  while (true) {
    const size_t comma = operandEnd(s, from, ',');
    Token t = trimToken({s.substr(from, comma - from), columnAt(s, from, operands.column)});
    // Catches an empty operand list and a trailing comma: "1,2," leaves an empty third item.
    if (t.text.empty()) return fail(error, t.column, "an operand is expected here");
    items.push_back(t);
    if (comma == s.size()) return true;
    from = comma + 1;
  }
}

bool byteItem(const Token& item, const ExprContext& context, uint8_t& byte, AsmError& error) {
  // "0412" is the tetrads 4 and 12, byte 76, not the number 412.
  if (isFourDigits(item.text)) {
    const int hi = std::stoi(item.text.substr(0, 2)), lo = std::stoi(item.text.substr(2));
    if (hi > 15 || lo > 15) return fail(error, item.column, "operand out of range 0..15");
    byte = static_cast<uint8_t>(16 * hi + lo);
    return true;
  }
  long v = 0;
  if (!evaluate(item, context, v, error)) return false;
  if (v < 0 || v > 255) return fail(error, item.column, "operand out of range 0..255");
  byte = static_cast<uint8_t>(v);
  return true;
}

// Stores the high byte first: 1000 gives 3 and 232. Four digits have no tetrad meaning here and go
// to evaluate like other operands.
bool wordItem(const Token& item, const ExprContext& context, uint8_t (&bytes)[2], AsmError& error) {
  long v = 0;
  if (!evaluate(item, context, v, error)) return false;
  if (v < 0 || v > 65535) return fail(error, item.column, "operand out of range 0..65535");
  bytes[0] = static_cast<uint8_t>(v >> 8);
  bytes[1] = static_cast<uint8_t>(v & 255);
  return true;
}
