// The number instructions: arithmetic into Y and the registers, transfers
// between X, Y and Z, register pairs and normalisation.
#include <gtest/gtest.h>

#include <cmath>

#include "case_names.h"
#include "core/number.h"
#include "core/x_register.h"
#include "instruction_test_support.h"

namespace {

constexpr int ADD = 0, SUB = 1, MUL = 2, DIV = 3;

struct YCase {
  int op;
  const char* x;
  const char* y;
  const char* expectY;
  bool lamp;
};

std::string caseName(const YCase& c) { return "op_" + std::to_string(c.op) + "_X_" + c.x + "_Y_" + c.y; }

class ArithmeticIntoY : public ::testing::TestWithParam<YCase> {};

TEST_P(ArithmeticIntoY, StoresResultInY) {
  const YCase& c = GetParam();
  TestMachine t;
  putX(t.m, c.x);
  putY(t.m, c.y);
  exec(t.m, 6, c.op);
  EXPECT_EQ(ys(t.m), c.expectY);
  EXPECT_EQ(xs(t.m), c.x);
  EXPECT_EQ(t.m.overflowLamp, c.lamp ? kLampLit : kLampDark);
  EXPECT_EQ(t.m.PC, 1);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ArithmeticIntoY,
    ::testing::Values(
        // 2 + 3, 2 - 3, 2 * 3, 2 / 3 (Y op X)
        YCase{ADD, "0 300000000000 0 01", "0 200000000000 0 01", "0 500000000000 0 01", false},
        YCase{SUB, "0 300000000000 0 01", "0 200000000000 0 01", "1 100000000000 0 01", false},
        YCase{MUL, "0 300000000000 0 01", "0 200000000000 0 01", "0 600000000000 0 01", false},
        YCase{DIV, "0 300000000000 0 01", "0 200000000000 0 01", "0 666666666667 0 00", false},
        // X zero: ADD leaves Y exactly, even its E = -0
        YCase{ADD, "0 000000000000 0 00", "0 500000000000 1 00", "0 500000000000 1 00", false},
        YCase{SUB, "1 000000000000 1 05", "0 500000000000 1 00", "0 500000000000 1 00", false},
        // Y zero: X copied tetrad by tetrad (no rounding); SUB inverts the sign
        YCase{ADD, "0 123456789012 0 03", "0 000000000000 0 00", "0 123456789012 0 03", false},
        YCase{SUB, "0 500000000000 0 01", "0 000000000000 0 00", "1 500000000000 0 01", false},
        YCase{SUB, "1 500000000000 0 01", "0 000000000000 0 00", "0 500000000000 0 01", false},
        // exponent-sign retention: zero exponent keeps Y's minus exponent sign
        YCase{ADD, "0 100000000000 0 00", "0 500000000000 1 00", "0 600000000000 1 00", false},
        YCase{ADD, "0 100000000000 0 00", "0 500000000000 0 00", "0 600000000000 0 00", false},
        YCase{ADD, "0 500000000000 0 01", "0 500000000000 1 00", "0 550000000000 0 01", false},
        // division by zero: lamp, Y unchanged
        YCase{DIV, "0 000000000000 0 00", "0 700000000000 0 01", "0 700000000000 0 01", true},
        // overflow of the exponent lights the lamp
        YCase{MUL, "0 100000000000 0 60", "0 100000000000 0 60", "0 100000000000 0 B9", true}), CaseName());

// Y * X past every exponent the tetrads hold (1e80 cubed): Y's tetrads stay
// tetrads, the largest magnitude with the lamp lit, however often it goes on.
TEST(Numbers, MultiplyPastTheExponentsKeepsYInTetrads) {
  TestMachine t;
  putX(t.m, "0 100000000000 0 81");
  putY(t.m, "1 100000000000 0 81");
  for (int round = 0; round < 3; ++round) {
    exec(t.m, 6, MUL);
    for (int i = 0; i < 16; ++i) EXPECT_TRUE(t.m.memB[kCellXY + i] >= 0 && t.m.memB[kCellXY + i] <= 15) << round;
  }
  EXPECT_EQ(ys(t.m), "1 999999999999 0 A0");
  EXPECT_EQ(t.m.overflowLamp, kLampLit);
}

TEST(Numbers, ArithmeticKeepsUnroundedResultInDblY) {
  TestMachine t;
  storeX(t.m, 3.0);
  storeY(t.m, 2.0);
  exec(t.m, 6, DIV);
  EXPECT_DOUBLE_EQ(t.m.dbl_Y, 2.0 / 3.0);
}

TEST(Numbers, TransfersBetweenXYZ) {
  TestMachine t;
  putX(t.m, "1 123000000000 1 05");
  putY(t.m, "0 900000000000 0 02");
  exec(t.m, 6, 6);  // SWA X,Y
  EXPECT_EQ(xs(t.m), "0 900000000000 0 02");
  EXPECT_EQ(ys(t.m), "1 123000000000 1 05");
  exec(t.m, 12, 14);  // MOV Y,Z
  EXPECT_EQ(row(t.m, kCellZ, false), "1 123000000000 1 05");
  exec(t.m, 6, 4);  // MOV X,Y
  EXPECT_EQ(ys(t.m), "0 900000000000 0 02");
  exec(t.m, 12, 15);  // MOV Z,Y
  EXPECT_EQ(ys(t.m), "1 123000000000 1 05");
  exec(t.m, 6, 5);  // MOV Y,X
  EXPECT_EQ(xs(t.m), "1 123000000000 1 05");
  exec(t.m, 6, 7);  // ABS X
  EXPECT_EQ(xs(t.m), "0 123000000000 1 05");
  exec(t.m, 6, 9);  // PI
  EXPECT_EQ(xs(t.m), "0 314159265359 0 01");
  EXPECT_DOUBLE_EQ(t.m.dbl_X, 3.141592653589793);
}

TEST(Numbers, RRPacksAndRestoresX) {
  TestMachine t;
  const char* x = "1 123456789012 1 37";
  putX(t.m, x);
  exec(t.m, 12, 6);  // MOV X,RR
  EXPECT_EQ(t.m.memB[32520], 1);
  EXPECT_EQ(t.m.memA[32520], 2);
  EXPECT_EQ(t.m.memB[32525], 1);
  EXPECT_EQ(t.m.memA[32525], 2);
  EXPECT_EQ(t.m.memB[32526], 1);  // sign
  EXPECT_EQ(t.m.memA[32526], 1);  // exponent sign
  EXPECT_EQ(t.m.memB[32527], 3);
  EXPECT_EQ(t.m.memA[32527], 7);
  putX(t.m, kZero);
  exec(t.m, 12, 7);  // MOV RR,X
  EXPECT_EQ(xs(t.m), x);
}

struct SelectCase {
  double y;
  int reg;  // -1: lamp, nothing written
};

std::string caseName(const SelectCase& c) { return "Y_" + caseNumber(c.y); }

class RegisterFromY : public ::testing::TestWithParam<SelectCase> {};

TEST_P(RegisterFromY, MovXAtYSelectsRegister) {
  const SelectCase& c = GetParam();
  TestMachine t;
  storeY(t.m, c.y);
  const char* x = "0 420000000000 0 02";
  putX(t.m, x);
  for (int n = 0; n < 12; ++n) putC(t.m, n, kZero);
  exec(t.m, 5, 4);  // MOV X,@Y
  for (int n = 0; n < 12; ++n) EXPECT_EQ(cs(t.m, n), n == c.reg ? x : kZero) << "register " << n;
  EXPECT_EQ(t.m.overflowLamp, c.reg < 0 ? kLampLit : kLampDark);
}

INSTANTIATE_TEST_SUITE_P(Cases, RegisterFromY,
                         ::testing::Values(SelectCase{6.9999999999995, 7}, SelectCase{6.99, 6},
                                           SelectCase{-0.5, 0}, SelectCase{-1.0, 0}, SelectCase{5.0, 5},
                                           SelectCase{4.0, 4}, SelectCase{10000.0, -1},
                                           SelectCase{-2.0, -1}, SelectCase{1e300, -1}), CaseName());

TEST(Numbers, RegisterPairSharesBlock) {
  TestMachine t;
  RegisterAddress r4 = registerAddress(t.m, 4), r5 = registerAddress(t.m, 5);
  EXPECT_EQ(r4.block, 1024 + 32);
  EXPECT_EQ(r5.block, 1024 + 32);
  EXPECT_FALSE(r4.low);
  EXPECT_TRUE(r5.low);
  // A BD whose last tetrad is 7 gives the same blocks.
  t.m.memA[kCellBD + 1] = 7;
  EXPECT_EQ(registerAddress(t.m, 4).block, 1024 + 32);
  // The flag bit of BD is not part of the address; blocks wrap at 32768.
  t.m.memB[kCellBD] = 8 + 7;
  t.m.memA[kCellBD] = 15;
  t.m.memB[kCellBD + 1] = 15;
  EXPECT_EQ(registerAddress(t.m, 0).block, 32752);
  EXPECT_EQ(registerAddress(t.m, 2).block, 0);
}

TEST(Numbers, ArithmeticAtYUsesRegister) {
  TestMachine t;
  storeY(t.m, 3.0);
  putX(t.m, "0 200000000000 0 01");
  putC(t.m, 3, "0 500000000000 0 01");
  exec(t.m, 5, ADD);
  EXPECT_EQ(cs(t.m, 3), "0 700000000000 0 01");
  exec(t.m, 5, MUL);
  EXPECT_EQ(cs(t.m, 3), "0 140000000000 0 02");
  exec(t.m, 5, SUB);
  EXPECT_EQ(cs(t.m, 3), "0 120000000000 0 02");
  putC(t.m, 3, "0 500000000000 1 00");
  putX(t.m, "0 100000000000 0 00");
  exec(t.m, 5, ADD);  // 0.5 + 0.1 keeps the register's E = -0
  EXPECT_EQ(cs(t.m, 3), "0 600000000000 1 00");
  putX(t.m, kZero);
  exec(t.m, 5, DIV);
  EXPECT_EQ(t.m.overflowLamp, kLampLit);
  EXPECT_EQ(cs(t.m, 3), "0 600000000000 1 00");
}

TEST(Numbers, TransfersAtY) {
  TestMachine t;
  storeY(t.m, 9.0);
  putC(t.m, 9, "1 250000000000 0 03");
  putX(t.m, "0 100000000000 0 01");
  exec(t.m, 5, 6);  // SWA X,@Y
  EXPECT_EQ(xs(t.m), "1 250000000000 0 03");
  EXPECT_EQ(cs(t.m, 9), "0 100000000000 0 01");
  exec(t.m, 5, 5);  // MOV @Y,X
  EXPECT_EQ(xs(t.m), "0 100000000000 0 01");
  storeY(t.m, 12000.0);
  exec(t.m, 5, 5);
  EXPECT_EQ(t.m.overflowLamp, kLampLit);
  EXPECT_EQ(xs(t.m), "0 100000000000 0 01");
}

struct CCase {
  int op;
  const char* x;
  const char* c;
  const char* expectC;
  bool lamp;
};

std::string caseName(const CCase& c) { return "op_" + std::to_string(c.op) + "_X_" + c.x + "_C_" + c.c; }

class ArithmeticIntoC : public ::testing::TestWithParam<CCase> {};

TEST_P(ArithmeticIntoC, StoresResultInRegister) {
  const CCase& c = GetParam();
  TestMachine t;
  putX(t.m, c.x);
  putC(t.m, 12, c.c);
  exec(t.m, 4, c.op, 1, 2);  // register 12
  EXPECT_EQ(cs(t.m, 12), c.expectC);
  EXPECT_EQ(t.m.overflowLamp, c.lamp ? kLampLit : kLampDark);
  EXPECT_EQ(t.m.PC, 2);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ArithmeticIntoC,
    ::testing::Values(CCase{ADD, "0 300000000000 0 01", "0 200000000000 0 01", "0 500000000000 0 01", false},
                      CCase{SUB, "0 300000000000 0 01", "0 200000000000 0 01", "1 100000000000 0 01", false},
                      CCase{DIV, "0 400000000000 0 01", "0 200000000000 0 01", "0 500000000000 0 00", false},
                      // X zero: ADD and SUB change nothing
                      CCase{ADD, "0 000000000000 0 00", "0 200000000000 1 00", "0 200000000000 1 00", false},
                      // register zero: receives X, SUB negated
                      CCase{SUB, "0 300000000000 0 01", "0 000000000000 0 00", "1 300000000000 0 01", false},
                      CCase{DIV, "0 000000000000 0 00", "0 200000000000 0 01", "0 200000000000 0 01", true},
                      // overflow: stored anyway with the lamp lit
                      CCase{MUL, "0 100000000000 0 60", "0 100000000000 0 60", "0 100000000000 0 B9", true}), CaseName());

TEST(Numbers, GroupFourNormalisesAnEntryInProgress) {
  TestMachine t;
  putX(t.m, "0 001200000000 0 02");  // 0.0012 * 100 while keyed in
  t.m.entryActive = 1;
  exec(t.m, 4, 4, 0, 7);  // MOV X,C7
  EXPECT_EQ(cs(t.m, 7), "0 120000000000 0 00");
  EXPECT_EQ(t.m.entryActive, 0);
  putX(t.m, kZero);
  exec(t.m, 4, 5, 0, 7);  // MOV C,X reloads dbl_X
  EXPECT_EQ(xs(t.m), "0 120000000000 0 00");
  EXPECT_DOUBLE_EQ(t.m.dbl_X, 0.12);
  putY(t.m, "1 300000000000 0 01");
  exec(t.m, 4, 14, 1, 0);  // MOV Y,C10
  EXPECT_EQ(cs(t.m, 10), "1 300000000000 0 01");
  putY(t.m, kZero);
  exec(t.m, 4, 15, 1, 0);  // MOV C,Y
  EXPECT_EQ(ys(t.m), "1 300000000000 0 01");
  EXPECT_DOUBLE_EQ(t.m.dbl_Y, -3.0);
  exec(t.m, 4, 6, 1, 0);  // SWA X,C10
  EXPECT_EQ(xs(t.m), "1 300000000000 0 01");
  EXPECT_EQ(cs(t.m, 10), "0 120000000000 0 00");
  EXPECT_DOUBLE_EQ(t.m.dbl_X, -3.0);
}

TEST(Numbers, NormInstructionNormalises) {
  TestMachine t;
  putX(t.m, "0 001200000000 0 01");
  exec(t.m, 12, 9);
  EXPECT_EQ(xs(t.m), "0 120000000000 1 01");
  EXPECT_DOUBLE_EQ(t.m.dbl_X, 0.012);
}

}  // namespace
