// Normalising X: the mantissa shift, bad tetrads and the exponent's lower limit.
#include <gtest/gtest.h>

#include <vector>

#include "core/number.h"
#include "core/x_register.h"
#include "test_support.h"

namespace {

// The vector must hold all 16 tetrads in cell order: sign, twelve mantissa digits, exponent sign,
// two exponent digits.
void putX(Machine& m, const std::vector<int>& t) {
  for (int i = 0; i < 16; ++i) m.memA[kCellXY + i] = t[i];
}
std::vector<int> getXv(const Machine& m) {
  std::vector<int> t(16);
  for (int i = 0; i < 16; ++i) t[i] = m.memA[kCellXY + i];
  return t;
}

}  // namespace

TEST(NormalizeX, ShiftsMantissaAndAdjustsExponent) {
  struct Case {
    std::vector<int> in, out;
    double value;
  };
  // Each leading zero shifted out lowers the exponent by one. In the first case two go, and 1 - 2
  // = -1 is stored as exponent sign 1 with digits 0 and 1.
  const Case cases[] = {
      // 0.0012 * 10^1 -> 0.12 * 10^-1
      {{0, 0, 0, 1, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1}, {0, 1, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0, 1}, 0.012},
      // with exponent +2 the exponent becomes +0
      {{0, 0, 0, 1, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 2}, {0, 1, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}, 0.12},
      // a zero mantissa clears the exponent digits but keeps both signs
      {{1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 4, 2}, {1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0}, 0.0},
      // already normal: untouched
      {{1, 5, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1}, {1, 5, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1}, -5.0},
  };
  for (const auto& c : cases) {
    TestMachine t;
    putX(t.m, c.in);
    // Set by hand, to show that normalising ends a running entry even when X needs no shift.
    t.m.entryActive = 1;
    EXPECT_TRUE(normalizeX(t.m));
    EXPECT_EQ(getXv(t.m), c.out);
    EXPECT_DOUBLE_EQ(t.m.dbl_X, c.value);
    EXPECT_EQ(t.m.entryActive, 0);
  }
}

// The bad tetrad lies behind the first nonzero digit, yet the whole X is refused: the leading zero
// is not shifted out, the lamp lights and programMode drops to 0.
TEST(NormalizeX, NegativeTetradStopsTheRun) {
  TestMachine t;
  std::vector<int> x = {0, 0, 3, 0, 0, 0, 0, 0, 0, 0, -1, 0, 0, 0, 0, 1};
  putX(t.m, x);
  t.m.programMode = 1;
  EXPECT_FALSE(normalizeX(t.m));
  EXPECT_EQ(getXv(t.m), x);
  EXPECT_EQ(t.m.overflowLamp, kLampLit);
  EXPECT_EQ(t.m.programMode, 0);
  EXPECT_EQ(t.m.xBadDigit, -1);
}

TEST(NormalizeX, ShiftBelowMinus99LightsLamp) {
  TestMachine t;
  // 0.0001 * 10^-98: shifting by 3 gives exponent -101.
  putX(t.m, {0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 1, 9, 8});
  normalizeX(t.m);
  // The exponent 101 is kept as tens 10 and units 1 and is not cut to two digits.
  EXPECT_EQ(t.m.memA[kCellXY + 14], 10);
  EXPECT_EQ(t.m.overflowLamp, kLampLit);
}
