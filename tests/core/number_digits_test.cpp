// The fast roads of the conversion into digits against the plain ones: the
// same exponent and the same digits and rest, bit for bit, on values spread
// over every decade, next to powers of ten and next to the digits' halves.
#include "core/number_digits.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <random>

namespace {

bool sameBits(double a, double b) { return std::memcmp(&a, &b, sizeof a) == 0; }

void expectSameDigits(double mm) {
  int fast[12], plain[12];
  const double restFast = mantissaDigits(mm, fast), restPlain = mantissaDigitsByDoubles(mm, plain);
  for (int i = 0; i < 12; ++i) ASSERT_EQ(fast[i], plain[i]) << "digit " << i << " of " << std::hexfloat << mm;
  ASSERT_TRUE(sameBits(restFast, restPlain)) << std::hexfloat << mm << ": " << restFast << " vs " << restPlain;
}

TEST(MantissaDigits, AgreeWithTheDoublesOnChosenValues) {
  const double values[] = {1.0,  0.1,  0.3,  0.7,  1.25, 2.5,  3.141592653589793, 9.999999999999998,
                           10.0, 15.9, 0.0625, 0.06249999999999999, 5.000000000005, 4.9999999999995,
                           1.000000000001, 0.999999999999, 7.5683, 1.234567890123456};
  for (double v : values) expectSameDigits(v);
  // The neighbours of values whose digits end on a half.
  for (double v : {1.5, 0.5, 2.0000000000005, 6.6666666666665}) {
    double up = v, down = v;
    for (int k = 0; k < 8; ++k) {
      expectSameDigits(up = std::nextafter(up, 100.0));
      expectSameDigits(down = std::nextafter(down, 0.0));
    }
  }
}

TEST(MantissaDigits, AgreeWithTheDoublesOnRandomValues) {
  std::mt19937_64 random(33);
  std::uniform_real_distribution<double> spread(-5.0, 4.1), near(1.0, 10.0);
  for (int n = 0; n < 200000; ++n) {
    expectSameDigits(std::exp2(spread(random)));
    // A short decimal scaled as the conversion scales it, then the bits near it.
    const double v = std::round(near(random) * 1e4) / 1e4;
    expectSameDigits(std::nextafter(v, n % 2 ? 0.0 : 20.0));
  }
}

void expectSameExponent(double x) {
  ASSERT_EQ(decimalExponent(x), decimalExponentByLog(x)) << std::hexfloat << x;
}

TEST(DecimalExponent, AgreesWithTheLogarithmNextToPowersOfTen) {
  for (int k = -110; k <= 308; ++k) {
    const double p = std::pow(10.0, k);
    double up = p, down = p;
    expectSameExponent(p);
    for (int i = 0; i < 40; ++i) {
      expectSameExponent(up = std::nextafter(up, INFINITY));
      expectSameExponent(down = std::nextafter(down, 0.0));
    }
    expectSameExponent(p * (1 + 2e-9));
    expectSameExponent(p * (1 - 2e-9));
  }
}

TEST(DecimalExponent, AgreesWithTheLogarithmOnRandomValues) {
  std::mt19937_64 random(28);
  std::uniform_real_distribution<double> exponent(-105.0, 308.0);
  for (int n = 0; n < 200000; ++n) expectSameExponent(std::pow(10.0, exponent(random)));
  // Below the table and at the extremes: the logarithm's road.
  for (double x : {1e-200, 5e-324, 2.2250738585072014e-308, 1.7976931348623157e308}) expectSameExponent(x);
}

}  // namespace
