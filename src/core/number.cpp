// The machine's decimal number and doubles: tolerant and strict readers of
// the 16 tetrads, the C registers through BD, and the conversion of a double
// into tetrads with the machine's own scaling and rounding.
#include "core/number.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "core/machine.h"
#include "core/memory.h"
#include "core/number_digits.h"

void initDigitWeights(Machine& m) {
  static const double w[16] = {1.0,  0.1,  0.01,  0.001, 1e-4,  1e-5,  1e-6,  1e-7,
                               1e-8, 1e-9, 1e-10, 1e-11, 1e-12, 1e-13, 1e-14, 1e-15};
  std::memcpy(m.digitWeight, w, sizeof w);
  m.decoded.x.valid = m.decoded.y.valid = false;  // read with other weights
}

namespace {

// 10^n or 10^-n built by repeated multiplication, as the machine does.
double exponentFactor(int n, bool negative) {
  double f = 1.0;
  for (int i = 0; i < n; ++i) f *= negative ? 0.1 : 10.0;
  return f;
}

}  // namespace

double readTetrads(Machine& m, const int* t, int* badDigit) {
  if (badDigit) {
    unsigned bad = 0;
    for (int i = 0; i < 16; ++i) bad |= static_cast<unsigned>(t[i]) > 9u;
    *badDigit = static_cast<int>(bad);
  }
  double sign = t[0] != 0 ? -1.0 : 1.0;
  // The digits from the first that is neither 0 nor 15, in their order (15
  // counts as 0). Adding a zero digit adds +0.0, which leaves the sum as it
  // is: only the other digits are added.
  double mantissa = 0.0;
  bool any = false;
  for (int i = 1; i <= 12; ++i)
    if (t[i] != 0 && t[i] != 15) {
      mantissa += t[i] * m.digitWeight[i];
      any = true;
    }
  if (!any) return 0.0;
  int n = 10 * t[14] + t[15];
  bool negative = t[13] == 1;
  if (n == 0) return sign * mantissa;
  if (n == 1) return sign * (negative ? mantissa * 0.1 : mantissa * 10.0);
  double v = sign * (mantissa * exponentFactor(n, negative));
  if (std::isnan(v)) m.overflowLamp = kLampLit;
  return v;
}

void getX(const Machine& m, int* t) {
  for (int i = 0; i < 16; ++i) t[i] = m.memA[kCellXY + i];
}
void getY(const Machine& m, int* t) {
  for (int i = 0; i < 16; ++i) t[i] = m.memB[kCellXY + i];
}
void setX(Machine& m, const int* t) {
  for (int i = 0; i < 16; ++i) m.memA[kCellXY + i] = t[i];
  mirrored(m, kCellXY, 16);
}
void setY(Machine& m, const int* t) {
  for (int i = 0; i < 16; ++i) m.memB[kCellXY + i] = t[i];
  mirrored(m, kCellXY, 16);
}

namespace {

[[noreturn]] void staleRow(const char* name, double remembered, double read) {
  std::fprintf(stderr, "d328: the remembered value of %s is stale: remembered %.17g, the row reads %.17g\n", name,
               remembered, read);
  std::abort();
}

bool sameTetrads(const int* a, const int* b) {
  int differ = 0;
  for (int i = 0; i < 16; ++i) differ |= a[i] ^ b[i];
  return differ == 0;
}

// The tolerant reading of a number row, taken from what was read last while
// the row holds the same tetrads. A value read as NaN lit the lamp: it does so
// again.
double readRow(Machine& m, const int* row, ReadRow& last, int& badDigit, const char* name) {
  if (last.valid && sameTetrads(last.tetrads, row)) {
    if (m.decoded.check) [[unlikely]] {
      const double v = readTetrads(m, row, &badDigit);
      if (std::memcmp(&v, &last.value, sizeof v) != 0 || badDigit != last.badDigit) staleRow(name, last.value, v);
    }
    badDigit = last.badDigit;
    if (std::isnan(last.value)) m.overflowLamp = kLampLit;
    return last.value;
  }
  const double v = readTetrads(m, row, &badDigit);
  if (m.decoded.enabled) {
    for (int i = 0; i < 16; ++i) last.tetrads[i] = row[i];
    last.value = v;
    last.badDigit = badDigit;
    last.valid = true;
  }
  return v;
}

}  // namespace

void readX(Machine& m) { m.dbl_X = readRow(m, &m.memA[kCellXY], m.decoded.x, m.xBadDigit, "X"); }

void readY(Machine& m) { m.dbl_Y = readRow(m, &m.memB[kCellXY], m.decoded.y, m.yBadDigit, "Y"); }

NumberKind readNumber(Machine& m, const Tetrads& t) {
  int sum = 0, faults = 0;
  for (int i = 1; i <= 12; ++i) {
    sum += t[i];
    if (t[i] < 0 || t[i] > 9) ++faults;
  }
  if (sum == 0) {
    m.registerValue = 0.0;
    return NumberKind::Zero;
  }
  if (t[0] != 0 && t[0] != 1) ++faults;
  if (t[13] != 0 && t[13] != 1) ++faults;
  if (t[14] < 0 || t[14] > 9) ++faults;
  if (t[15] < 0 || t[15] > 9) ++faults;
  if (faults) {
    m.invalidNumber = 1;
    return NumberKind::Invalid;
  }
  m.invalidNumber = 0;
  double sign = t[0] > 0 ? -1.0 : 1.0;
  double mantissa = 0.0;
  for (int i = 1; i <= 12; ++i) mantissa += t[i] * m.digitWeight[i];
  int n = 10 * t[14] + t[15];
  bool negative = t[13] == 1;
  if (n == 0) {
    m.registerValue = sign * mantissa;
  } else if (n == 1) {
    m.registerValue = sign * (negative ? mantissa * 0.1 : mantissa * 10.0);
  } else {
    double v = sign * mantissa * exponentFactor(n, negative);
    if (std::isnan(v)) {
      m.overflowLamp = kLampLit;
      m.notANumber = 1;
    }
    if (negative && std::fabs(v) < 1e-100) v = 0.0;
    m.registerValue = v;
  }
  return NumberKind::Valid;
}

int registerCellStart(const Machine& m, int n) {
  int base16 = (m.memB[kCellBD] % 8) * 4096 + m.memA[kCellBD] * 256 + m.memB[kCellBD + 1] * 16;
  int start = base16 + 16 * (n / 2);
  while (start > 32767) start -= 32768;
  return start;
}

NumberKind readNumberCell(Machine& m, int n) {
  if (n < 0 || n > 9999) {
    m.overflowLamp = kLampLit;
    m.rememberedExpSign = 0;
    return NumberKind::Invalid;
  }
  int start = registerCellStart(m, n);
  const int* row = (n % 2) ? m.memA : m.memB;
  Tetrads t;
  for (int i = 0; i < 16; ++i) t[i] = row[wrapAddress(start + i)];
  m.rememberedExpSign = t[13];
  return readNumber(m, t);
}

namespace {

// v (positive, not 1) brought to its mantissa: mantissa = v * scale, with the
// exponent E and its sign tetrad. Very small values are first lifted by
// powers of 10^16 so that the scale stays a finite double.
struct Scaled {
  double mantissa;
  int E;
  int expSign;
};

Scaled scaleToMantissa(double v) {
  int k = decimalExponent(v);
  double scale = 1.0;
  if (v > 1.0) {
    if (k == 0) scale = 1.0;
    else if (k == 1) scale = 0.1;
    else if (k == 2) scale = 0.01;
    else {
      scale = 0.1;
      for (int i = 0; i < k - 1; ++i) scale *= 0.1;
    }
    return {v * scale, k + 1, 0};
  }
  int s = static_cast<int>(std::trunc(-k / 16.0));
  if (s > 1) {
    s = s - 1;
    double p = 1.0;
    for (int i = 0; i < s; ++i) p *= 1e16;
    v = v * p;
    k = decimalExponent(v);
  } else {
    s = 0;
  }
  int E = k - 16 * s;
  int expSign = 1;
  if (E >= 0) {
    E = 0;
    expSign = 0;
  }
  int j = k - 1;
  if (j == 0) scale = 1.0;
  else if (j == -1) scale = 10.0;
  else if (j == -2) scale = 100.0;
  else if (j < -2) {
    scale = 10.0;
    for (int i = 0; i < -j - 1; ++i) scale *= 10.0;
  } else {
    scale = 1.0;
  }
  return {v * scale, E, expSign};
}

// The largest magnitude with an exponent of 100 (tens tetrad 10), the sign
// tetrad as it is: what an overflow beyond the tetrads writes.
void writeLargestMagnitude(Tetrads& t) {
  for (int i = 1; i <= 12; ++i) t[i] = 9;
  t[13] = 0;
  t[14] = 10;
  t[15] = 0;
}

// t1..t12 from the mantissa, rounded on the thirteenth digit (above 5 rounds
// up); a carry out of t1 makes the mantissa 1 and raises the exponent.
void roundedDigits(double mm, Tetrads& t, int& E) {
  mm = mantissaDigits(mm, &t[1]);
  int r = static_cast<int>(mm + 1e-12);
  if (r <= 5) return;
  int i = 12;
  do {
    t[i] = t[i] + 1;
    if (t[i] > 9) t[i] = 0;
    i = i - 1;
  } while (i > 0 && t[i + 1] == 0);
  if (i == 0 && t[1] == 0) {
    t[1] = 1;
    E = E + 1;
    t[13] = E < 0 ? 1 : 0;
  }
}

// Leading zero digits are shifted out (the exponent follows); an all-zero
// mantissa gives the zero number. The exponent goes into t14 t15.
void normalise(Machine& m, Tetrads& t, int E) {
  int f = 0;
  for (int i = 1; i <= 12; ++i)
    if (t[i] != 0) {
      f = i;
      break;
    }
  if (f == 0) {
    t.fill(0);
    return;
  }
  if (f > 1) {
    for (int i = f; i <= 12; ++i) t[i - f + 1] = t[i];
    for (int i = 13 - f + 1; i <= 12; ++i) t[i] = 0;
    E = E - (f - 1);
    t[13] = E < 0 ? 1 : 0;
  }
  int aE = E < 0 ? -E : E;
  t[14] = aE / 10;
  t[15] = aE % 10;
  if (t[14] > 9) m.overflowLamp = kLampLit;
  // Safe rule: an exponent of 160 or more has no tens tetrad (0..15); the
  // number is written as an infinite one is.
  if (t[14] > 15) writeLargestMagnitude(t);
}

}  // namespace

Tetrads toMachineNumber(Machine& m, double v) {
  Tetrads t{};
  if (std::isnan(v) || std::isinf(v)) {
    // No meaningful exponent: light the lamp and write the largest magnitude
    // with an exponent of 100 (tens tetrad 10), or zero for NaN.
    m.overflowLamp = kLampLit;
    if (std::isinf(v)) {
      t[0] = v < 0 ? 1 : 0;
      writeLargestMagnitude(t);
    }
    return t;
  }
  if (std::fabs(v) < 1e-100) {
    if (v < 0) t[0] = 1;
    return t;
  }
  if (v < 0) {
    t[0] = 1;
    v = -v;
  }
  if (std::fabs(v - 1.0) < 1e-99) {
    t[1] = 1;
    t[15] = 1;
    return t;
  }
  const Scaled s = scaleToMantissa(v);
  int E = s.E;
  t[13] = s.expSign;
  roundedDigits(s.mantissa, t, E);
  normalise(m, t, E);
  return t;
}

void storeX(Machine& m, double v) { setX(m, toMachineNumber(m, v).data()); }

void storeY(Machine& m, double v) { setY(m, toMachineNumber(m, v).data()); }

namespace {

char tetradChar(int v) {
  if (v >= 0 && v <= 9) return static_cast<char>('0' + v);
  if (v >= 10 && v <= 15) return static_cast<char>('A' + v - 10);
  return '?';
}

}  // namespace

std::string tetradRowText(const int* t) {
  std::string s;
  s += tetradChar(t[0]);
  s += ' ';
  for (int i = 1; i <= 12; ++i) s += tetradChar(t[i]);
  s += ' ';
  s += tetradChar(t[13]);
  s += ' ';
  s += tetradChar(t[14]);
  s += tetradChar(t[15]);
  return s;
}
