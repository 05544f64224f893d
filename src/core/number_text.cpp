// Reading one number or name, the whole text or nothing.
#include "core/number_text.h"

namespace {

int digitValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  // 99 lies above the bases used here (2, 10 and 16), so the d >= base test in readDigits refuses
  // the character.
  return 99;
}

// Every character a digit of the base, the value growing no further than max.
bool readDigits(std::string_view text, int base, int64_t max, int64_t& value) {
  // A lone $ arrives here as an empty text once its prefix is cut off.
  if (text.empty()) return false;
  int64_t v = 0;
  for (char c : text) {
    const int d = digitValue(c);
    if (d >= base) return false;
    if (v > (max - d) / base) return false;
    v = v * base + d;
  }
  value = v;
  return true;
}

}  // namespace

bool readNumberText(std::string_view text, int64_t max, int64_t& value) {
  const size_t n = text.size();
  if (n == 0 || max < 0) return false;
  if (n > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) return readDigits(text.substr(2), 16, max, value);
  if (text[0] == '$') return readDigits(text.substr(1), 16, max, value);
  // Tested before the binary form, so 0b1h reads as hexadecimal B1 = 177. Requiring a leading
  // digit leaves a word such as ah to the symbol table.
  if (n > 1 && (text[n - 1] == 'h' || text[n - 1] == 'H') && text[0] >= '0' && text[0] <= '9')
    return readDigits(text.substr(0, n - 1), 16, max, value);
  if (n > 2 && text[0] == '0' && (text[1] == 'b' || text[1] == 'B')) return readDigits(text.substr(2), 2, max, value);
  return readDigits(text, 10, max, value);
}

bool readNumberOrName(std::string_view text, int64_t max, const SymbolTable* symbols, int64_t& value) {
  if (readNumberText(text, max, value)) return true;
  if (!symbols || !*symbols) return false;
  // The dot is skipped only for the character checks; the lookup below gets the text with its dot.
  const size_t from = !text.empty() && text[0] == '.' ? 1 : 0;
  if (text.size() <= from || !isNameStart(text[from])) return false;
  for (size_t i = from; i < text.size(); ++i)
    if (!isNameChar(text[i])) return false;
  // The table writes into a local, so a failed or out-of-range lookup leaves value untouched.
  int64_t v = 0;
  if (!(*symbols)(std::string(text), v) || v < 0 || v > max) return false;
  value = v;
  return true;
}
