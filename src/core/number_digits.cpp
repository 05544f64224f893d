// The decimal exponent and the digits of a mantissa, each without the long
// chains of floating-point steps where integers give the same bits.
#include "core/number_digits.h"

#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstring>

int decimalExponentByLog(double x) {
  static const double kLogBias = std::log10(1.00000000000001);
  double L = std::log10(x);
  if (std::trunc(L) < 0) L += kLogBias;
  return static_cast<int>(std::trunc(L));
}

namespace {

// The powers of ten 10^k for k = kLowestPower .. 309 (the last is infinite).
constexpr int kLowestPower = -120;
const std::array<double, 310 - kLowestPower> kPowersOfTen = [] {
  std::array<double, 310 - kLowestPower> p{};
  for (int k = kLowestPower; k < 310; ++k) p[static_cast<size_t>(k - kLowestPower)] = std::pow(10.0, k);
  return p;
}();
double powerOfTen(int k) { return kPowersOfTen[static_cast<size_t>(k - kLowestPower)]; }

}  // namespace

// Where x lies well inside a decade, 10^k < x < 10^(k+1) with a relative
// margin of 1e-9 on each side, log10(x) is more than 4e-10 away from any
// integer, a thousand times what the logarithm's rounding and the bias can
// move it: its truncation is k above 1 and k + 1 below. Near a power of ten
// the logarithm decides.
int decimalExponent(double x) {
  // The decade of the binary exponent e: floor(e log10 2), which 78913 / 2^18
  // gives within one for every exponent a double has.
  uint64_t bits = 0;
  std::memcpy(&bits, &x, sizeof bits);
  const int exponent2 = static_cast<int>((bits >> 52) & 0x7FF) - 1023;
  int k = (exponent2 * 78913) >> 18;
  if (k < kLowestPower + 1 || k > 307) return decimalExponentByLog(x);
  if (x < powerOfTen(k))
    --k;
  else if (x >= powerOfTen(k + 1))
    ++k;
  constexpr double kMargin = 1e-9;
  if (!(x > powerOfTen(k) * (1 + kMargin) && x < powerOfTen(k + 1) * (1 - kMargin))) return decimalExponentByLog(x);
  return k >= 0 ? k : k + 1;
}

double mantissaDigitsByDoubles(double mm, int* digit) {
  // The conversion to int truncates toward zero as std::trunc does, without
  // the long way round through a double that std::trunc takes on x86-64.
  for (int i = 0; i < 12; ++i) {
    digit[i] = static_cast<int>(mm);
    mm = (mm - digit[i]) * 10;
  }
  return mm;
}

namespace {

// Fixed point with 60 bits after the point: every double in [2^-4, 16) is a
// whole number of 2^-56 and so one of these exactly.
constexpr int kPoint = 60;
constexpr uint64_t kFraction = (uint64_t{1} << kPoint) - 1;

// v rounded to a double's 53 significant bits, to nearest and ties to even,
// as a double product is.
uint64_t roundToDouble(uint64_t v) {
  const int width = 64 - std::countl_zero(v);
  if (width <= 53) return v;
  const int drop = width - 53;
  uint64_t kept = v >> drop;
  const uint64_t rest = v & ((uint64_t{1} << drop) - 1), half = uint64_t{1} << (drop - 1);
  if (rest > half || (rest == half && (kept & 1))) ++kept;
  return kept << drop;
}

}  // namespace

// The same steps in integers. The integer part's subtraction is exact in
// doubles as here (the rest has no more bits than the value); the product by
// ten is made exactly (ten times a fraction stays below 2^64) and rounded as
// the double product is. The values stay on the fixed grid: a product needs
// no bit below the point that its factor did not have. Outside [2^-4, 16)
// the doubles do it.
double mantissaDigits(double mm, int* digit) {
  if (!(mm >= 0x1p-4 && mm < 16.0)) return mantissaDigitsByDoubles(mm, digit);
  uint64_t v = static_cast<uint64_t>(mm * 0x1p60);
  for (int i = 0; i < 12; ++i) {
    digit[i] = static_cast<int>(v >> kPoint);
    v = roundToDouble((v & kFraction) * 10);
  }
  return static_cast<double>(v) * 0x1p-60;  // at most 53 significant bits: exact
}
