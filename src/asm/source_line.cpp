// Splitting source lines into label, mnemonic, operands and comment.
#include "asm/source_line.h"

#include "core/text.h"

namespace {

bool isContinuation(unsigned char b) { return (b & 0xC0) == 0x80; }

}  // namespace

size_t utf8Length(const std::string& s, size_t i) {
  const unsigned char b = static_cast<unsigned char>(s[i]);
  const size_t n = b < 0x80 ? 1 : (b & 0xE0) == 0xC0 ? 2 : (b & 0xF0) == 0xE0 ? 3 : (b & 0xF8) == 0xF0 ? 4 : 0;
  if (n == 0 || i + n > s.size()) return 0;
  for (size_t k = 1; k < n; ++k)
    if (!isContinuation(static_cast<unsigned char>(s[i + k]))) return 0;
  return n;
}

namespace {

// Checks one line's bytes: printable text, tabs and UTF-8 only.
bool checkText(const std::string& text, int number, AsmError& error) {
  int chars = 0;
  for (size_t i = 0; i < text.size();) {
    const unsigned char b = static_cast<unsigned char>(text[i]);
    const size_t n = utf8Length(text, i);
    if ((b < 32 && b != '\t') || b == 127 || n == 0) {
      error = {number, chars + 1, format("not a text line (byte 0x%02X)", b)};
      return false;
    }
    if (++chars > kMaxLineChars) {
      error = {number, chars, format("line longer than %d characters", kMaxLineChars)};
      return false;
    }
    i += n;
  }
  return true;
}

// The statement part: everything before a ';' that is not inside a string.
bool cutComment(std::string& text, int number, AsmError& error) {
  bool inString = false;
  for (size_t i = 0; i < text.size(); ++i) {
    if (inString && text[i] == '\\' && i + 1 < text.size()) {
      ++i;
    } else if (text[i] == '"') {
      inString = !inString;
    } else if (text[i] == ';' && !inString) {
      text.resize(i);
      return true;
    }
  }
  if (inString) {
    error = {number, columnAt(text, text.size(), 1), "string not closed"};
    return false;
  }
  return true;
}

Token trimmed(const std::string& text, size_t from, int startColumn) {
  size_t b = from, e = text.size();
  while (b < e && isBlank(text[b])) ++b;
  while (e > b && isBlank(text[e - 1])) --e;
  return {text.substr(b, e - b), columnAt(text, b, startColumn)};
}

bool splitOne(std::string text, int number, SourceLine& line, AsmError& error) {
  if (!text.empty() && text.back() == '\r') text.pop_back();
  if (!checkText(text, number, error) || !cutComment(text, number, error)) return false;
  line.number = number;
  size_t i = 0;
  while (i < text.size() && isBlank(text[i])) ++i;
  size_t e = i;
  while (e < text.size() && isNameChar(text[e])) ++e;
  if (e > i && isNameStart(text[i]) && e < text.size() && text[e] == ':') {
    line.label = {text.substr(i, e - i), columnAt(text, i, 1)};
    line.body = trimmed(text, e + 1, 1);
  } else {
    line.body = trimmed(text, 0, 1);
  }
  return true;
}

}  // namespace

Token trimToken(const Token& t) { return trimmed(t.text, 0, t.column); }

int columnAt(const std::string& text, size_t i, int start) {
  int col = start;
  for (size_t k = 0; k < i && k < text.size(); ++k)
    if (!isContinuation(static_cast<unsigned char>(text[k]))) ++col;
  return col;
}

bool splitSource(const std::string& source, std::vector<SourceLine>& lines, AsmError& error) {
  size_t start = 0;
  int number = 1;
  while (start < source.size()) {
    size_t end = source.find('\n', start);
    if (end == std::string::npos) end = source.size();
    // A line far longer than allowed is refused without copying it.
    const size_t len = std::min(end - start, static_cast<size_t>(4 * kMaxLineChars + 8));
    SourceLine line;
    if (!splitOne(source.substr(start, len), number, line, error)) return false;
    lines.push_back(line);
    start = end + 1;
    ++number;
  }
  return true;
}

bool readNumber(const std::string& text, long& value) {
  const bool hex = text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X');
  const size_t from = hex ? 2 : 0;
  if (text.size() <= from) return false;
  value = 0;
  for (size_t i = from; i < text.size(); ++i) {
    const char c = text[i];
    int d;
    if (c >= '0' && c <= '9') d = c - '0';
    else if (hex && c >= 'a' && c <= 'f') d = c - 'a' + 10;
    else if (hex && c >= 'A' && c <= 'F') d = c - 'A' + 10;
    else return false;
    value = value * (hex ? 16 : 10) + d;
    if (value > 1000000) return false;
  }
  return true;
}

bool isFourDigits(const std::string& text) {
  if (text.size() != 4) return false;
  for (char c : text)
    if (c < '0' || c > '9') return false;
  return true;
}

std::string upper(std::string s) {
  for (char& c : s)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return s;
}
