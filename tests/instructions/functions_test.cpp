// The function instructions: domains, INT, EXT/EXP, CAP and POC, RES and its
// notice, and the constants.
#include <gtest/gtest.h>

#include <cmath>

#include "core/number.h"
#include "case_names.h"
#include "instruction_test_support.h"

namespace {

constexpr double kPi = 3.141592653589793;

// One row of the table below. B1 and A1 are the two halves of the instruction code, and x is
// stored in X before the instruction runs. A row with a result needs tetrads filled in, because
// the test compares that string; a row with kNoChange leaves it nullptr and is compared with X as
// it stood before.
struct FnCase {
  const char* name;
  int B1, A1;
  double x;
  double expect;       // NAN: X unchanged (domain failure or zero left as is)
  const char* tetrads;  // X afterwards, written out; nullptr when unchanged
  bool lamp;
  // Checked only in rows that leave X unchanged, so its value in a row with a result has no
  // effect.
  bool redraw;
};

class Functions : public ::testing::TestWithParam<FnCase> {};

TEST_P(Functions, ComputeOrRejectDomain) {
  const FnCase& c = GetParam();
  TestMachine t;
  storeX(t.m, c.x);
  const std::string before = xs(t.m);
  // Cleared after X is stored, so that the flag read below can only come from the instruction.
  t.m.screenChanged = 0;
  exec(t.m, c.B1, c.A1);
  EXPECT_EQ(t.m.overflowLamp, c.lamp ? kLampLit : kLampDark) << c.name;
  // NAN compares unequal to everything, itself included, so the marker has to be found with isnan
  // and not with ==.
  if (std::isnan(c.expect)) {
    EXPECT_EQ(xs(t.m), before) << c.name;
    EXPECT_EQ(t.m.screenChanged, c.redraw ? 1 : 0) << c.name;
  } else {
    // The tolerance is relative above 1 and absolute below it. For EXT -20 the allowed 1e-12 is
    // far larger than the result 1e-20, so there the tetrads pin the value.
    EXPECT_NEAR(t.m.dbl_X, c.expect, 1e-12 * std::max(1.0, std::fabs(c.expect))) << c.name;
    // Exact comparison: the cells hold sign, twelve mantissa digits, exponent sign and two
    // exponent digits, with the point before the first digit. 100 is 0.1 * 10^3, hence "0
    // 100000000000 0 03", and 1e-20 is 0.1 * 10^-19, hence "0 100000000000 1 19".
    EXPECT_EQ(xs(t.m), c.tetrads) << c.name;
  }
  // The program counter moves on by one step even when the domain is rejected.
  EXPECT_EQ(t.m.PC, 1);
}

const double kNoChange = NAN;

// Several rows sit on either side of a limit. 10^99 would be 0.1 * 10^100, one more than two
// exponent digits hold, so EXT accepts 98.9999999999 and rejects 99; for EXP the same limit lies
// at 99 * ln 10, just above 227.955924206. A zero that SQR, QRT or HSN leaves alone is no failure
// and keeps the lamp dark. Rejections differ in the redraw: LOG, LGT, SQR, EXT and INV ask for
// one; EXP, ASN, ACS, AHC and AHT do not.
const FnCase kFnCases[] = {
    // name               B1 A1  X before       dbl_X after                    X after                lamp   redraw
    {"LOG 0",             6, 11, 0.0,           kNoChange,                     nullptr,               true,  true},
    {"LOG -1",            6, 11, -1.0,          kNoChange,                     nullptr,               true,  true},
    {"LOG e",             6, 11, std::exp(1.0), 1.0,                           "0 100000000000 0 01", false, false},
    {"LGT 1000",          6, 10, 1000.0,        3.0,                           "0 300000000000 0 01", false, false},
    {"LGT 0",             6, 10, 0.0,           kNoChange,                     nullptr,               true,  true},
    {"SQR 0",             6, 12, 0.0,           kNoChange,                     nullptr,               false, false},
    {"SQR -4",            6, 12, -4.0,          kNoChange,                     nullptr,               true,  true},
    {"SQR 2",             6, 12, 2.0,           std::sqrt(2.0),                "0 141421356237 0 01", false, false},
    {"EXT 2",             6, 13, 2.0,           100.0,                         "0 100000000000 0 03", false, false},
    {"EXT -20",           6, 13, -20.0,         1e-20,                         "0 100000000000 1 19", false, false},
    {"EXT 98.9999999999", 6, 13, 98.9999999999, std::pow(10.0, 98.9999999999), "0 999999999770 0 99", false, false},
    {"EXT 99",            6, 13, 99.0,          kNoChange,                     nullptr,               true,  true},
    {"EXP 1",             6, 14, 1.0,           std::exp(1.0),                 "0 271828182846 0 01", false, false},
    {"EXP 227.955924206", 6, 14, 227.955924206, std::exp(227.955924206),       "0 999999999589 0 99", false, false},
    {"EXP 228",           6, 14, 228.0,         kNoChange,                     nullptr,               true,  false},
    {"INV 4",             6, 15, 4.0,           0.25,                          "0 250000000000 0 00", false, false},
    {"INV 0",             6, 15, 0.0,           kNoChange,                     nullptr,               true,  true},
    {"QRT 3",             7, 13, 3.0,           9.0,                           "0 900000000000 0 01", false, false},
    {"QRT 0",             7, 13, 0.0,           kNoChange,                     nullptr,               false, false},
    {"RAD 180",           8, 0,  180.0,         kPi,                           "0 314159265359 0 01", false, false},
    {"DEG pi",            8, 1,  kPi,           180.0,                         "0 180000000000 0 03", false, false},
    {"SIN pi/2",          8, 2,  kPi / 2,       1.0,                           "0 100000000000 0 01", false, false},
    {"COS 0",             8, 3,  0.0,           1.0,                           "0 100000000000 0 01", false, false},
    {"TAN 1",             8, 4,  1.0,           std::tan(1.0),                 "0 155740772465 0 01", false, false},
    {"ASN 1",             8, 5,  1.0,           kPi / 2,                       "0 157079632679 0 01", false, false},
    {"ASN 1.0000000001",  8, 5,  1.0000000001,  kNoChange,                     nullptr,               true,  false},
    {"ACS -1",            8, 6,  -1.0,          kPi,                           "0 314159265359 0 01", false, false},
    {"ACS -1.5",          8, 6,  -1.5,          kNoChange,                     nullptr,               true,  false},
    {"ATN 1",             8, 7,  1.0,           kPi / 4,                       "0 785398163397 0 00", false, false},
    {"HSN 1",             8, 10, 1.0,           std::sinh(1.0),                "0 117520119364 0 01", false, false},
    {"HSN 0",             8, 10, 0.0,           kNoChange,                     nullptr,               false, false},
    {"HCS 1",             8, 11, 1.0,           std::cosh(1.0),                "0 154308063481 0 01", false, false},
    {"HTN 0.5",           8, 12, 0.5,           std::tanh(0.5),                "0 462117157260 0 00", false, false},
    {"AHS -2",            8, 13, -2.0,          std::asinh(-2.0),              "1 144363547518 0 01", false, false},
    {"AHC 1",             8, 14, 1.0,           0.0,                           "0 000000000000 0 00", false, false},
    {"AHC 0.5",           8, 14, 0.5,           kNoChange,                     nullptr,               true,  false},
    {"AHT 0.5",           8, 15, 0.5,           std::atanh(0.5),               "0 549306144334 0 00", false, false},
    {"AHT 1",             8, 15, 1.0,           kNoChange,                     nullptr,               true,  false},
};

INSTANTIATE_TEST_SUITE_P(Cases, Functions, ::testing::ValuesIn(kFnCases), CaseName());

struct IntCase {
  const char* x;
  const char* expect;
  double value;
};

std::string caseName(const IntCase& c) { return std::string(c.x); }

class IntFunction : public ::testing::TestWithParam<IntCase> {};

// INT cuts the fraction off in the cells and never rounds: "0 127000000000 0 02" is 12.7 and
// becomes 12, and -12.7 becomes -12.
TEST_P(IntFunction, EditsTetrads) {
  TestMachine t;
  putX(t.m, GetParam().x);
  exec(t.m, 6, 8);
  EXPECT_EQ(xs(t.m), GetParam().expect);
  // For an expected 0 the tolerance is 0 as well, so dbl_X must then be exactly zero.
  EXPECT_NEAR(t.m.dbl_X, GetParam().value, 1e-15 * std::fabs(GetParam().value));
  // dbl_X is the double the machine reads from the new cells.
  const double loaded = t.m.dbl_X;
  // Must match to the last bit, since RES subtracts the value of the cells from dbl_X and would
  // show the smallest gap as a residue.
  readX(t.m);
  EXPECT_EQ(t.m.dbl_X, loaded);
}

// With no whole digits left the mantissa and exponent are cleared, exponent sign included, but the
// sign of X stays: -0.5 gives a zero with sign 1. With exponent 14 all twelve digits are whole and
// nothing is cut. The last row is 0.00127 * 10^4 = 12.7, which has to be shifted to 0.127 * 10^2
// before the cut falls in the right place.
INSTANTIATE_TEST_SUITE_P(Cases, IntFunction,
                         ::testing::Values(IntCase{"0 127000000000 0 02", "0 120000000000 0 02", 12.0},
                                           IntCase{"1 127000000000 0 02", "1 120000000000 0 02", -12.0},
                                           IntCase{"0 500000000000 0 00", "0 000000000000 0 00", 0.0},
                                           IntCase{"1 500000000000 0 00", "1 000000000000 0 00", 0.0},
                                           IntCase{"0 500000000000 1 02", "0 000000000000 0 00", 0.0},
                                           IntCase{"0 123456789012 0 14", "0 123456789012 0 14", 12345678901200.0},
                                           // not yet normalised: NORM first
                                           IntCase{"0 001270000000 0 04", "0 120000000000 0 02", 12.0}), CaseName());

TEST(Functions, ExtAndExpOfZeroGiveExactOne) {
  for (int a1 : {13, 14}) {
    TestMachine t;
    // A zero mantissa with a minus sign and exponent -05. It still counts as zero, and neither
    // sign may survive into the result 1.
    putX(t.m, "1 000000000000 1 05");
    exec(t.m, 6, a1);
    EXPECT_EQ(xs(t.m), "0 100000000000 0 01");
    EXPECT_EQ(t.m.dbl_X, 1.0);
  }
}

TEST(Functions, FunctionEndsNumberEntry) {
  TestMachine t;
  exec(t.m, 7, 4);  // DIG 4
  EXPECT_EQ(t.m.entryActive, 1);
  exec(t.m, 7, 13);  // QRT
  EXPECT_EQ(t.m.entryActive, 0);
  // The digit 4 keyed in is squared to 16, which is 0.16 * 10^2.
  EXPECT_EQ(xs(t.m), "0 160000000000 0 02");
}

// x and y go in; CAP leaves the angle in X and the radius in Y.
struct CapCase {
  double x, y, angle, radius;
};

std::string caseName(const CapCase& c) { return "X_" + caseNumber(c.x) + "_Y_" + caseNumber(c.y); }

class Cap : public ::testing::TestWithParam<CapCase> {};

TEST_P(Cap, Quadrants) {
  const CapCase& c = GetParam();
  TestMachine t;
  storeX(t.m, c.x);
  storeY(t.m, c.y);
  exec(t.m, 8, 8);
  EXPECT_NEAR(t.m.dbl_X, c.angle, 1e-15);
  EXPECT_NEAR(t.m.dbl_Y, c.radius, 1e-15);
  // Reloading from the cells replaces the full double by twelve digits. For an angle such as 3 *
  // pi / 4 the last digit is worth 1e-11, hence the wider tolerance.
  readX(t.m);
  EXPECT_NEAR(t.m.dbl_X, c.angle, 1e-11);
}

// The angle takes its sign from Y and runs past pi / 2 when X is negative. With X = -1 and Y = 0
// the expected angle is 0, whereas std::atan2 gives pi, so the two are not interchangeable here.
INSTANTIATE_TEST_SUITE_P(Cases, Cap,
                         ::testing::Values(CapCase{0, -3, -kPi / 2, 3}, CapCase{0, 3, kPi / 2, 3},
                                           CapCase{-1, 1, 3 * kPi / 4, std::sqrt(2.0)},
                                           CapCase{-1, -1, -3 * kPi / 4, std::sqrt(2.0)},
                                           CapCase{-1, 0, 0, 1}, CapCase{3, 4, std::atan(4.0 / 3), 5}), CaseName());

TEST(Functions, CapOfOriginChangesNothing) {
  TestMachine t;
  putX(t.m, kZero);
  putY(t.m, kZero);
  exec(t.m, 8, 8);
  EXPECT_EQ(xs(t.m), kZero);
  EXPECT_EQ(ys(t.m), kZero);
}

// POC takes the angle from X and the radius from Y, the way CAP leaves them: angle 0 and radius 2
// give X = 2 * cos 0 = 2 and Y = 2 * sin 0 = 0.
TEST(Functions, PocConvertsBack) {
  TestMachine t;
  storeX(t.m, 0.0);
  storeY(t.m, 2.0);
  exec(t.m, 8, 9);
  EXPECT_EQ(xs(t.m), "0 200000000000 0 01");
  EXPECT_EQ(ys(t.m), kZero);
}

TEST(Functions, ResAfterLogGivesLostDigits) {
  TestMachine t;
  storeX(t.m, 2.0);
  exec(t.m, 6, 11);  // LOG
  const double ln2 = std::log(2.0);
  exec(t.m, 7, 14);  // RES
  // LOG leaves the unrounded logarithm in dbl_X and 0.693147180560 in the cells. RES puts the
  // difference, about -5.5e-14, into X, so adding the rounded value restores ln 2.
  EXPECT_DOUBLE_EQ(t.m.dbl_X + 0.693147180560, ln2);
  EXPECT_LT(std::fabs(t.m.dbl_X), 1e-12);
  // A zero here would mean that dbl_X had been reloaded from the rounded cells before RES used it.
  EXPECT_NE(t.m.dbl_X, 0.0);
  EXPECT_TRUE(t.host.boxes.empty());
  // Again: only what the twelve digits of the residue lost remains.
  exec(t.m, 7, 14);
  EXPECT_LT(std::fabs(t.m.dbl_X), 1e-24);
}

// RES after INT: the value in X's cells and dbl_X are the same double, so the
// residue is exactly 0, for whole numbers, halves and numbers near the limit
// of twelve digits, both signs.
struct IntResCase {
  // Becomes the test name as it stands, so GoogleTest needs it to be unique and made of letters,
  // digits and underscores.
  const char* name;
  double x;
};

class IntThenRes : public ::testing::TestWithParam<IntResCase> {};

TEST_P(IntThenRes, LeavesExactlyZero) {
  // In a program INT hands its dbl_X straight to RES; keyed on the panel, X
  // is loaded from its cells in between.
  for (bool loadedBetween : {false, true}) {
    TestMachine t;
    storeX(t.m, GetParam().x);
    // Sets the full double, as 876543210987.5 has thirteen digits and the cells keep twelve. INT
    // has to bring dbl_X and the cells together from this state.
    t.m.dbl_X = GetParam().x;
    exec(t.m, 6, 8);  // INT
    if (loadedBetween) readX(t.m);
    exec(t.m, 7, 14);  // RES
    EXPECT_EQ(t.m.dbl_X, 0.0) << (loadedBetween ? "loaded between" : "in a program");
    EXPECT_EQ(xs(t.m), kZero);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, IntThenRes,
    ::testing::Values(IntResCase{"twelve", 12.0}, IntResCase{"twelve_point_seven", 12.7},
                      IntResCase{"minus_twelve_point_seven", -12.7}, IntResCase{"one_point_five", 1.5},
                      IntResCase{"two_and_a_half", 2.5}, IntResCase{"minus_half_of_seven", -3.5},
                      IntResCase{"hundred_and_half", 100.5}, IntResCase{"pi_times_ten", 31.41592653589},
                      IntResCase{"twelve_nines", 999999999999.0}, IntResCase{"eleven_nines_and_half", 99999999999.5},
                      IntResCase{"minus_twelve_digits", -123456789012.0},
                      IntResCase{"twelve_digits_and_a_half", 876543210987.5},
                      IntResCase{"beyond_twelve_digits", 1.23456789012e15},
                      IntResCase{"far_beyond", -9.87654321098e40}),
    [](const ::testing::TestParamInfo<IntResCase>& info) { return std::string(info.param.name); });

// Here the test never sets dbl_X or reloads X, so the agreement RES relies on must come from the
// digit entry and INT alone.
TEST(Functions, IntThenResKeyedAsProgram) {
  // DIG 1, DIG 2, INT, RES: the digits are entered, INT ends the entry.
  TestMachine t;
  exec(t.m, 7, 1);
  exec(t.m, 7, 2);
  exec(t.m, 6, 8);
  exec(t.m, 7, 14);
  EXPECT_EQ(t.m.dbl_X, 0.0);
  EXPECT_EQ(xs(t.m), kZero);
}

TEST(Functions, ResAfterMovYXUsesOldDblX) {
  TestMachine t;
  storeX(t.m, 5.0);
  t.m.dbl_X = 5.0;
  storeY(t.m, 2.0);
  exec(t.m, 6, 5);  // MOV Y,X copies cells only
  exec(t.m, 7, 14);
  // The cells now hold 2 while dbl_X still holds 5, and RES yields 5 - 2 = 3. A MOV that refreshed
  // dbl_X would give 0.
  EXPECT_DOUBLE_EQ(t.m.dbl_X, 3.0);
  EXPECT_EQ(xs(t.m), "0 300000000000 0 01");
}

TEST(Functions, ResNoticeWhenDetectionOn) {
  TestMachine t;
  t.m.detectRare = 1;
  // The reply has to be queued before RES runs, because the notice asks its question during the
  // instruction. Answering No switches detectRare off, as the last check shows.
  t.host.answers.push_back(Answer::No);
  t.m.PC = 12;
  exec(t.m, 7, 14);
  // ASSERT stops the test here if no box was shown, since boxes[0] below would then read past the
  // end.
  ASSERT_EQ(t.host.boxes.size(), 1u);
  EXPECT_EQ(t.host.boxes[0].caption, "Command RES detected. Show again?");
  EXPECT_EQ(t.host.boxes[0].text, "PC = 12 ,  code B1A1 = 714  B2A2 = 0  Not Ready, sorry ...   Show again?");
  EXPECT_EQ(t.m.detectRare, 0);
}

TEST(Functions, Constants) {
  TestMachine t;
  // The second pair of codes selects the constant: 5, 14 loads 180 / pi and 5, 15 loads pi / 180.
  // The instruction takes two program steps, so PC ends at 2.
  exec(t.m, 4, 12, 5, 14);
  EXPECT_DOUBLE_EQ(t.m.dbl_X, 57.29577951308232);
  EXPECT_EQ(xs(t.m), "0 572957795131 0 02");
  EXPECT_EQ(t.m.PC, 2);
  exec(t.m, 4, 12, 5, 15);
  EXPECT_DOUBLE_EQ(t.m.dbl_X, kPi / 180);
}

}  // namespace
