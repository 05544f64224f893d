// Conversions between data-file bytes and the device's codes, and the reading
// of one number of a text data file.
#include "devices/wav/data_codes.h"

#include <climits>
#include <cmath>
#include <cstdlib>
#include <cstring>

// Parses numbers from data text and narrows them without undefined conversions. readTextNumber
// reports how far strtod got, which lets formatErrors continue with the second number where the
// first ended. countIntegers does not use it, but scans the source in chunks with a small state
// machine.
TextNumber readTextNumber(const char* text) {
  char* end = nullptr;
  TextNumber n;
  n.value = std::strtod(text, &end);
  n.consumed = end ? static_cast<size_t>(end - text) : 0;
  if (n.consumed == 0) n.value = 0;
  return n;
}

int64_t truncateValue(double v) {
  if (std::isnan(v)) return INT64_MIN;
  // The limit lies just under 2^63, about 9.223e18; casting a double beyond the int64_t range is
  // undefined.
  if (v >= 9.2e18) return INT64_MAX;
  if (v <= -9.2e18) return INT64_MIN;
  return static_cast<int64_t>(v);
}

int shownValue(int64_t v) {
  if (v > INT_MAX) return INT_MAX;
  if (v < INT_MIN) return INT_MIN;
  return static_cast<int>(v);
}

namespace {

bool isSpace(uint8_t c) { return c == ' ' || (c >= '\t' && c <= '\r'); }
bool isDigit(uint8_t c) { return c >= '0' && c <= '9'; }

bool inCodeRange(double v) { return v >= 0 && v <= kMaxCode; }

}  // namespace

uint64_t countIntegers(ByteSource& src) {
  // The state outlives each chunk, so a number split across two chunks counts once. A sign also
  // ends a number: "12-5 7" counts 3.
  enum { Between, Sign, Digits } state = Between;
  uint64_t count = 0;
  uint8_t chunk[65536];
  uint64_t pos = 0;
  for (;;) {
    const size_t n = src.readSome(pos, chunk, sizeof chunk);
    if (n == 0) return count;
    for (size_t i = 0; i < n; ++i) {
      const uint8_t c = chunk[i];
      if (isDigit(c)) {
        if (state != Digits) ++count;
        state = Digits;
      } else if (c == '+' || c == '-') {
        if (state == Sign) return count;
        state = Sign;
      } else if (isSpace(c)) {
        if (state == Sign) return count;
        state = Between;
      } else {
        return count;
      }
    }
    pos += n;
  }
}

unsigned formatErrors(const char* text) {
  const TextNumber a = readTextNumber(text);
  const char* e1 = text + a.consumed;
  const TextNumber b = readTextNumber(e1);
  const char* e2 = e1 + b.consumed;
  unsigned errors = 0;
  if (!inCodeRange(a.value)) ++errors;
  if (!inCodeRange(b.value)) ++errors;
  if (!std::strchr(e2, '\n')) ++errors;
  // The second read skips leading white space, so a line feed between the numbers falls inside its
  // span. Without a second number the span is empty and this counts as an error. "5 1600\n" gives
  // 2: range and missing separator.
  if (!std::memchr(e1, '\n', static_cast<size_t>(e2 - e1))) ++errors;
  return errors;
}
