// BYTE and TEXT operands read into the bytes they place.
#include "asm/data_directives.h"

#include "devices/terminal/terminal_text.h"

namespace {

bool fail(AsmError& error, int column, const std::string& message) {
  error = {0, column, message};
  return false;
}

// One byte: four digits are its two tetrads as the listing prints them
// ("0512" is END); any other number is the byte's value.
bool readByte(const Token& t, std::vector<uint8_t>& bytes, AsmError& error) {
  long v = 0;
  if (isFourDigits(t.text)) {
    const int hi = std::stoi(t.text.substr(0, 2)), lo = std::stoi(t.text.substr(2));
    if (hi > 15 || lo > 15) return fail(error, t.column, "operand out of range 0..15");
    v = 16 * hi + lo;
  } else if (!readNumber(t.text, v)) {
    return fail(error, t.column, "a byte is expected here (bbaa, or a decimal or 0x number)");
  } else if (v > 255) {
    return fail(error, t.column, "operand out of range 0..255");
  }
  bytes.push_back(static_cast<uint8_t>(v));
  return true;
}

bool readBytes(const Token& operands, std::vector<uint8_t>& bytes, AsmError& error) {
  const std::string& s = operands.text;
  size_t from = 0;
  while (true) {
    size_t comma = s.find(',', from);
    if (comma == std::string::npos) comma = s.size();
    Token t = trimToken({s.substr(from, comma - from), columnAt(s, from, operands.column)});
    if (!readByte(t, bytes, error)) return false;
    if (comma == s.size()) return true;
    from = comma + 1;
  }
}

// The KOI-7 code of one character: ASCII 32..95 as it stands, a Cyrillic
// letter as the code the terminal shows it by; -1 for anything else (the
// codes 96..126 are the Cyrillic capitals, so lower-case Latin has none).
int koi7Code(const std::string& ch) {
  if (ch.size() == 1) {
    const int c = static_cast<unsigned char>(ch[0]);
    return c >= 32 && c <= 95 ? c : -1;
  }
  const std::vector<int> codes = terminalCodesOfText(ch);
  return codes.size() == 1 && codes[0] >= 96 ? codes[0] : -1;
}

bool readText(const Token& operands, std::vector<uint8_t>& bytes, AsmError& error) {
  const Token t = trimToken(operands);
  const std::string& s = t.text;
  if (s.size() < 2 || s.front() != '"' || s.back() != '"')
    return fail(error, t.column, "TEXT needs a string in double quotes");
  for (size_t i = 1; i + 1 < s.size();) {
    if (s[i] == '\\') {
      ++i;
      if (i + 1 >= s.size() || (s[i] != '"' && s[i] != '\\'))
        return fail(error, columnAt(s, i, t.column), "only \\\" and \\\\ are escapes");
    }
    const size_t n = std::max<size_t>(1, utf8Length(s, i));
    const std::string ch = s.substr(i, n);
    const int code = koi7Code(ch);
    if (code < 0) return fail(error, columnAt(s, i, t.column), "character " + ch + " has no KOI-7 code");
    bytes.push_back(static_cast<uint8_t>(code));
    i += n;
  }
  return true;
}

}  // namespace

bool readData(const std::string& word, const Token& operands, std::vector<uint8_t>& bytes, AsmError& error) {
  return word == "TEXT" ? readText(operands, bytes, error) : readBytes(operands, bytes, error);
}
