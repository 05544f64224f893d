// Number entry from the panel: digits, point, exponent and sign as they build
// X and show on line 2, and the entry's end by other keys.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/indicator.h"
#include "case_names.h"
#include "core/number.h"
#include "instruction_test_support.h"

namespace {

// Keys: '0'..'9' DIG, '.' POINT, 'E' E, 'N' NEG X, 'C' CLR X,
// '+n'/'-n' ADD/SUB #n,E (n = 0 for 10).
void keyIn(Machine& m, const std::string& keys) {
  // Plus and minus take the next character as their operand through ++i, so neither may end the
  // string: "25+3" runs 7 2, 7 5 and then 4 12 7 3. A character outside the list runs nothing.
  for (size_t i = 0; i < keys.size(); ++i) {
    char k = keys[i];
    if (k >= '0' && k <= '9') exec(m, 7, k - '0');
    else if (k == '.') exec(m, 7, 12);
    else if (k == 'E') exec(m, 7, 10);
    else if (k == 'N') exec(m, 7, 11);
    else if (k == 'C') exec(m, 7, 15);
    else if (k == '+') exec(m, 4, 12, 7, keys[++i] - '0');
    else if (k == '-') exec(m, 4, 12, 4, keys[++i] - '0');
  }
}

// Returns a copy, so a line read before a key can still be compared after it. Cell 0 holds the
// sign, 1 to 12 the mantissa, 13 the exponent's sign, 14 and 15 its digits.
std::vector<int> line2(const Machine& m) {
  return std::vector<int>(m.display.indicatorLine2, m.display.indicatorLine2 + 16);
}

// x is written as mantissa sign, twelve digits, exponent sign and two exponent digits, with 1 for
// minus and the point before the first digit: 12.5 is 0.125 x 10^2, hence "0 125000000000 0 02".
// active is the entryActive expected after the last key.
struct EntryCase {
  const char* keys;
  const char* x;
  int active;
};

std::string caseName(const EntryCase& c) { return std::string(c.keys); }

class NumberEntry : public ::testing::TestWithParam<EntryCase> {};

TEST_P(NumberEntry, BuildsX) {
  const EntryCase& c = GetParam();
  TestMachine t;
  keyIn(t.m, c.keys);
  EXPECT_EQ(xs(t.m), c.x) << c.keys;
  EXPECT_EQ(t.m.entryActive, c.active) << c.keys;
}

// Exponent digits shift through two places, so 5E123 keeps 23. A plus or minus takes one digit
// only: in 3N-07 the 0 belongs to the SUB, and the 7 starts a new number. 25+3 and 25-3 work on
// the exponent 2, giving 5 and -1, and leave no entry active.
INSTANTIATE_TEST_SUITE_P(
    Cases, NumberEntry,
    ::testing::Values(EntryCase{"12.5", "0 125000000000 0 02", 1},
                      EntryCase{".007", "0 700000000000 1 02", 1},
                      EntryCase{"0", "0 000000000000 0 00", 0},
                      EntryCase{"03", "0 300000000000 0 01", 1},
                      EntryCase{"N4", "1 400000000000 0 01", 1},
                      EntryCase{"4N", "1 400000000000 0 01", 1},
                      EntryCase{"5E05", "0 500000000000 0 05", 1},
                      EntryCase{"5E123", "0 500000000000 0 23", 1},
                      EntryCase{"5EN05", "0 500000000000 0 05", 1},  // the minus is lost on 0
                      EntryCase{"5E05N", "0 500000000000 1 05", 1},
                      EntryCase{"1234567890123", "0 123456789012 0 12", 1},  // 13th digit ignored
                      EntryCase{"12345678901234", "0 123456789012 0 12", 1},
                      EntryCase{"1.2.3", "0 123000000000 0 01", 1},  // second point ignored
                      EntryCase{"5C", "0 000000000000 0 00", 1},
                      EntryCase{"3N-07", "1 700000000000 0 01", 1},  // SUB #10,E keeps the sign
                      EntryCase{"3N+07", "0 700000000000 0 01", 1},  // ADD #10,E does not
                      EntryCase{"3N-17", "0 700000000000 0 01", 1},
                      EntryCase{"25+3", "0 250000000000 0 05", 0},
                      EntryCase{"25-3", "0 250000000000 1 01", 0}), CaseName());

TEST(NumberEntry, LineTwoShowsDigitsAndPoint) {
  TestMachine t;
  keyIn(t.m, "12.5");
  // The point takes no cell of its own: four keys fill three cells, and the 2 followed by the
  // point is held as 12.
  std::vector<int> want = {23, 1, 12, 5, 23, 23, 23, 23, 23, 23, 23, 23, 23, 23, 23, 23};
  EXPECT_EQ(line2(t.m), want);
  keyIn(t.m, "N");
  EXPECT_EQ(line2(t.m)[0], kGlyphMinus);
}

TEST(NumberEntry, LeadingPointShowsSignAndExponent) {
  TestMachine t;
  keyIn(t.m, ".00");
  std::vector<int> g = line2(t.m);
  EXPECT_EQ(g[0], kGlyphPositive);
  EXPECT_EQ(g[13], kGlyphMinus);
  EXPECT_EQ(g[14], 0);
  EXPECT_EQ(g[15], 2);
  keyIn(t.m, "7");
  EXPECT_EQ(line2(t.m)[1], 7);
  // The comma operator runs readX before dbl_X is read. The two zeros made the exponent -2, so the
  // 7 gives 0.7 x 10^-2.
  EXPECT_DOUBLE_EQ((readX(t.m), t.m.dbl_X), 0.007);
}

TEST(NumberEntry, LeadingZeroShowsZero) {
  TestMachine t;
  keyIn(t.m, "0");
  std::vector<int> want = {22, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 23, 23, 23};
  EXPECT_EQ(line2(t.m), want);
}

TEST(NumberEntry, ExponentDisplay) {
  TestMachine t;
  keyIn(t.m, "5E");
  std::vector<int> g = line2(t.m);
  EXPECT_EQ(g[0], kGlyphPositive);
  EXPECT_EQ(g[1], 5);
  EXPECT_EQ(g[13], kGlyphBlank);
  EXPECT_EQ(g[14], 0);
  keyIn(t.m, "0");  // exponent 0 with showMinusZero off: blanks
  EXPECT_EQ(line2(t.m)[14], kGlyphBlank);
  EXPECT_EQ(line2(t.m)[15], kGlyphBlank);
  // With a nonzero exponent keyed, N turns the exponent's sign and not the mantissa's.
  keyIn(t.m, "7N");
  g = line2(t.m);
  EXPECT_EQ(g[13], kGlyphMinus);
  EXPECT_EQ(g[14], 0);
  EXPECT_EQ(g[15], 7);
}

TEST(NumberEntry, ExponentOutOfRangeLightsLamp) {
  TestMachine t;
  putX(t.m, "0 500000000000 0 95");
  // ADD #10,E would make the exponent 105, beyond its two digits, so X must stay as it was.
  keyIn(t.m, "+0");
  EXPECT_EQ(xs(t.m), "0 500000000000 0 95");
  EXPECT_EQ(t.m.overflowLamp, kLampLit);
  EXPECT_EQ(t.m.screenChanged, 1);
}

TEST(NumberEntry, IntegerDigitBeyondExponentRangeIsStoredWithLamp) {
  TestMachine t;
  keyIn(t.m, "12");
  t.m.memA[kCellXY + 14] = 9;  // an exponent of 99 reached while keying
  t.m.memA[kCellXY + 15] = 9;
  // A third integer digit would raise the exponent to 100: the digit is still stored, but the
  // exponent stays 99.
  keyIn(t.m, "3");
  EXPECT_EQ(xs(t.m), "0 123000000000 0 99");
  EXPECT_EQ(t.m.overflowLamp, kLampLit);
}

TEST(NumberEntry, TooManyZerosAfterLeadingPoint) {
  TestMachine t;
  keyIn(t.m, ".");
  // Sets the exponent to -99, so that one more zero after the point would need -100.
  t.m.memA[kCellXY + 13] = 1;
  t.m.memA[kCellXY + 14] = 9;
  t.m.memA[kCellXY + 15] = 9;
  keyIn(t.m, "0");
  EXPECT_EQ(xs(t.m), "0 000000000000 1 99");
  EXPECT_EQ(t.m.overflowLamp, kLampLit);
}

TEST(NumberEntry, JumpTakenByEntryControlInstructions) {
  TestMachine t;
  const int codes[][2] = {{7, 10}, {7, 11}, {7, 12}, {7, 15}};
  for (auto& c : codes) {
    exec(t.m, c[0], c[1]);
    EXPECT_EQ(t.m.jumpTaken, 1);
  }
  // The flag is still 1 from 7 15 on this same machine, so the check shows that a digit sets it
  // back to 0.
  exec(t.m, 7, 3);
  EXPECT_EQ(t.m.jumpTaken, 0);
}

TEST(NumberEntry, NegChangesSignOfComputedX) {
  TestMachine t;
  storeX(t.m, 2.5);
  // 2.5 came from storeX and not from keys, yet NEG X makes the entry active and updates dbl_X
  // with no readX in between.
  exec(t.m, 7, 11);
  EXPECT_EQ(xs(t.m), "1 250000000000 0 01");
  EXPECT_DOUBLE_EQ(t.m.dbl_X, -2.5);
  EXPECT_EQ(t.m.entryActive, 1);
}

TEST(NumberEntry, EKeepsMantissaOfComputedX) {
  TestMachine t;
  storeX(t.m, 31.4);
  // 31.4 is held as 0.314 x 10^2; the keyed 3 replaces that exponent rather than adding to it, so
  // X becomes 314.
  keyIn(t.m, "E3");
  EXPECT_EQ(xs(t.m), "0 314000000000 0 03");
}

}  // namespace
