// The indicator lines: the glyphs that show X and Y, bad tetrads, the entry
// in progress and blank lines.
#include <gtest/gtest.h>

#include <vector>

#include "core/indicator.h"
#include "core/number.h"
#include "test_support.h"

namespace {

std::vector<int> line2(const Machine& m) {
  // Copied into a vector so that one EXPECT_EQ compares and prints all 16 positions.
  return std::vector<int>(m.display.indicatorLine2, m.display.indicatorLine2 + 16);
}

}  // namespace

// Position 0 holds the sign, 1 to 12 the digits, 13 the exponent's sign, 14 and 15 the exponent. A
// digit with the point is the digit plus 10: -12.5 gives 20, 1, 12, 5. 1e12 has 13 integer digits,
// too many for the line, so it shows as 0.1 with exponent 13.
TEST(ShowX, GlyphsForTheDocumentedNumbers) {
  const int B = 23;
  struct Case {
    double v;
    std::vector<int> glyphs;
  };
  const Case cases[] = {
      {5, {B, 15, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, B, B, B}},
      {-5, {20, 15, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, B, B, B}},
      {0.5, {22, 5, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, B, B, B}},
      {1e12, {22, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, B, 1, 3}},
      {0.001, {22, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 20, 0, 2}},
      {-12.5, {20, 1, 12, 5, 0, 0, 0, 0, 0, 0, 0, 0, 0, B, B, B}},
  };
  for (const auto& c : cases) {
    TestMachine t;
    storeX(t.m, c.v);
    showX(t.m);
    EXPECT_EQ(line2(t.m), c.glyphs) << c.v;
    EXPECT_DOUBLE_EQ(t.m.dbl_X, c.v);
  }
}

TEST(ShowX, BadTetradsAndEntry) {
  TestMachine t;
  storeX(t.m, 0.5);
  // X's tetrads lie in memA, at the offset of their display position; 12 and 13 are not decimal
  // digits.
  t.m.memA[kCellXY + 3] = 12;
  t.m.memA[kCellXY + 4] = 13;
  showX(t.m);
  EXPECT_EQ(t.m.display.indicatorLine2[3], 8);
  EXPECT_EQ(t.m.display.indicatorLine2[4], 9);
  EXPECT_EQ(t.m.xBadDigit, 1);

  // During a number entry line 2 is left alone.
  t.m.display.indicatorLine2[5] = 7;
  // The 7 is a marker: a redraw of 0.5 would put 0 there.
  t.m.entryActive = 1;
  showX(t.m);
  EXPECT_EQ(t.m.display.indicatorLine2[5], 7);
}

TEST(ShowX, NegativeTetradStopsAndLights) {
  TestMachine t;
  t.m.memA[kCellXY + 2] = -3;
  // Set to 1 so that the stop can be seen.
  t.m.programMode = 1;
  showX(t.m);
  EXPECT_EQ(t.m.display.indicatorLine2[2], 23);
  EXPECT_EQ(t.m.programMode, 0);
  EXPECT_EQ(t.m.overflowLamp, kLampLit);
}

TEST(ShowY, MinusZeroExponentHiddenUnlessAsked) {
  TestMachine t;
  storeY(t.m, 0.5);
  // Y uses the memB half of the same cells.
  t.m.memB[kCellXY + 13] = 1;  // exponent -00
  showY(t.m);
  EXPECT_EQ(t.m.display.indicatorLine1[13], 23);
  t.m.showMinusZero = 1;
  showY(t.m);
  EXPECT_EQ(t.m.display.indicatorLine1[13], 20);
  EXPECT_EQ(t.m.display.indicatorLine1[14], 0);
  EXPECT_EQ(t.m.display.indicatorLine1[15], 0);
}

TEST(BlankLines, AllPositionsBlank) {
  TestMachine t;
  blankLine1(t.m);
  blankLine2(t.m);
  for (int i = 0; i < 16; ++i) {
    // Blank is glyph 23, since 0 would show a digit.
    EXPECT_EQ(t.m.display.indicatorLine1[i], 23);
    EXPECT_EQ(t.m.display.indicatorLine2[i], 23);
  }
}
