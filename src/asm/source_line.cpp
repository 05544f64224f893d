// Splitting source lines into label, mnemonic, operands and comment.
#include "asm/source_line.h"

#include "core/text.h"

namespace {

// sourceLines cuts a source into lines, and splitLine takes one line apart: it refuses bytes that
// are not text, drops the comment and then looks for a label before the statement. checkText has
// to come first, because the later steps rely on well-formed UTF-8. Columns count characters and
// not bytes, so continuation bytes (10xxxxxx) are left out. No state is kept between calls.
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
    // n == 0 has to be refused here, since i would not advance by it and the loop would never end.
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

// The length of a character constant ('A', '\'', 'Ж') at text[i], 0 when
// none stands there.
size_t characterConstantLength(const std::string& text, size_t i) {
  size_t k = i + 1;
  if (k < text.size() && text[k] == '\\') ++k;
  const size_t n = k < text.size() ? utf8Length(text, k) : 0;
  // The closing quote must follow directly: 'A' gives 3, '\'' gives 4, and so does 'Ж' with its
  // two bytes.
  return n > 0 && k + n < text.size() && text[k + n] == '\'' ? k + n + 1 - i : 0;
}

// The statement part: everything before a ';' that is not inside a string or
// a character constant.
bool cutComment(std::string& text, int number, AsmError& error) {
  bool inString = false;
  for (size_t i = 0; i < text.size(); ++i) {
    if (inString && text[i] == '\\' && i + 1 < text.size()) {
      ++i;
    } else if (!inString && text[i] == '\'' && characterConstantLength(text, i) > 0) {
      // Skips the whole constant, so that a ';' or '"' in it starts neither a comment nor a
      // string; one less because the loop adds 1.
      i += characterConstantLength(text, i) - 1;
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

}  // namespace

bool splitLine(std::string text, int file, int number, SourceLine& line, AsmError& error, bool& notText) {
  line.file = file;
  line.number = number;
  notText = !checkText(text, number, error);
  if (notText) return false;
  // Kept before cutComment shortens text, so that an error can still show the line with its
  // comment.
  line.text = text;
  if (!cutComment(text, number, error)) return false;
  size_t i = 0;
  while (i < text.size() && isBlank(text[i])) ++i;
  size_t e = i < text.size() && text[i] == '.' ? i + 1 : i;
  const size_t nameStart = e;
  while (e < text.size() && isNameChar(text[e])) ++e;
  // Without a name and a colon right after it, the whole line is the statement. For "  loop: NOP",
  // i is 2 and e is 6: the label is "loop" at column 3 and the body "NOP" at column 9.
  if (e > nameStart && isNameStart(text[nameStart]) && e < text.size() && text[e] == ':') {
    line.label = {text.substr(i, e - i), columnAt(text, i, 1)};
    line.body = trimmed(text, e + 1, 1);
  } else {
    line.body = trimmed(text, 0, 1);
  }
  return true;
}

Token trimToken(const Token& t) { return trimmed(t.text, 0, t.column); }

int columnAt(const std::string& text, size_t i, int start) {
  int col = start;
  for (size_t k = 0; k < i && k < text.size(); ++k)
    if (!isContinuation(static_cast<unsigned char>(text[k]))) ++col;
  return col;
}

std::vector<std::string> sourceLines(const std::string& source) {
  std::vector<std::string> lines;
  size_t start = source.rfind("\xEF\xBB\xBF", 0) == 0 ? 3 : 0;
  while (start < source.size()) {
    size_t end = source.find('\n', start);
    if (end == std::string::npos) end = source.size();
    // A line far longer than allowed is refused without copying it.
    const size_t len = std::min(end - start, static_cast<size_t>(4 * kMaxLineChars + 8));
    // 1001 characters need at most 4004 bytes, so a piece cut at 4008 is still too long for
    // checkText.
    lines.push_back(source.substr(start, len));
    if (!lines.back().empty() && lines.back().back() == '\r') lines.back().pop_back();
    // Stepping past the line feed means that one at the very end of the source adds no empty line.
    start = end + 1;
  }
  return lines;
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
