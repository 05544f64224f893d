// PRINT w f: X formatted into the printer line (w places before the point,
// f after it; w >= 10 is a tabulation of f blanks). Digits are copied from
// the mantissa, truncated, never rounded.
#include <algorithm>
#include <string>

#include "core/machine.h"
#include "core/x_register.h"
#include "devices/channel/channel_common.h"
#include "devices/printer.h"
#include "instructions/handlers.h"

namespace {

constexpr int kTabulation = 10;
constexpr int kNumberRoom = 230;  // a number is appended only up to this length

struct XDigits {
  char sign;       // ' ' or '-'
  char expSign;    // ' ' or '-'
  int e;           // signed exponent: X = 0.d1d2...d12 * 10^e
  char d[13];      // d[1]..d[12]
  bool zero;
  char exp[2];
};

XDigits readXDigits(const Machine& m) {
  const int* x = &m.memA[kCellXY];
  XDigits r{};
  r.sign = x[0] == 0 ? ' ' : '-';
  r.expSign = x[13] == 0 ? ' ' : '-';
  r.e = (10 * x[14] + x[15]) * (x[13] == 0 ? 1 : -1);
  r.zero = true;
  for (int i = 1; i <= 12; ++i) {
    r.d[i] = static_cast<char>('0' + x[i]);
    if (x[i] != 0) r.zero = false;
  }
  r.exp[0] = static_cast<char>('0' + x[14]);
  r.exp[1] = static_cast<char>('0' + x[15]);
  return r;
}

// ".", then `count` characters: the leading zeros a negative exponent gives,
// followed by the mantissa digits.
void appendFraction(std::string& s, const XDigits& x, int count) {
  s += '.';
  int zeros = std::min(std::max(-x.e, 0), count);
  s.append(zeros, '0');
  for (int i = 1; i <= count - zeros && i <= 12; ++i) s += x.d[i];
}

std::string formatX(const XDigits& x, int w, int f) {
  std::string s;
  if (x.e > w || f > 9) {
    s += x.sign;
    s += '.';
    s.append(x.d + 1, 12);
    s += " E";
    s += x.expSign;
    s.append(x.exp, 2);
    return s;
  }
  if (x.zero) {
    s += ' ';
    s.append(w, ' ');
    if (f > 0 || w == 0) {
      s += '.';
      s.append(f, '0');
    }
    return s;
  }
  if (w == 0) {
    s += x.sign;
    appendFraction(s, x, f);
    return s;
  }
  if (w - x.e > 0) s.append(std::min(w - x.e, w), ' ');
  s += x.sign;
  if (x.e <= 0) {
    if (f > 0) appendFraction(s, x, f);
    return s;
  }
  s.append(x.d + 1, x.e);
  if (f > 0) {
    s += '.';
    for (int i = x.e + 1; i <= x.e + std::min(f, 12 - x.e); ++i) s += x.d[i];
  }
  return s;
}

}  // namespace

void op::print(Machine& m) {
  endEntry(m);
  m.ins.deviceCode = channel::kPrinterData;
  m.printer.printerEndArmed = 0;
  std::string& line = m.printer.printLine;
  const int L = static_cast<int>(line.size());
  const int w = m.B2, f = m.A2;
  if (w == 0 && f == 0) return;
  if (w >= kTabulation) {
    if (L <= kPrintLineMax - 2 - f) line.append(f, ' ');
    return;
  }
  if (!normalizeX(m)) return;  // a tetrad outside the number range
  if (L > kNumberRoom) return;
  line += formatX(readXDigits(m), w, f);
}

// PRINT #: B2 and A2 are the byte; the program goes on whatever the result.
void op::printImm(Machine& m) { printByte(m, m.B2, m.A2); }
