// Machine numbers: conversion with the machine's rounding, reading X and the
// registers, and where a register's cells start.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "core/number.h"
#include "test_support.h"

namespace {

// "t0 t1..t12 t13 t14t15" as the machine's documentation writes numbers.
std::string tetradsText(const int* t) {
  // Every tetrad goes out as a decimal number without padding, so one above 9 takes two
  // characters: an exponent of 15 and 9 reads "159", and 10 and 0 reads "100".
  std::string s = std::to_string(t[0]) + " ";
  for (int i = 1; i <= 12; ++i) s += std::to_string(t[i]);
  s += " " + std::to_string(t[13]) + " " + std::to_string(t[14]) + std::to_string(t[15]);
  return s;
}

}  // namespace

// The value is written as 0.d1..d12 times a power of ten, so 5 is 0.5 * 10^1 and shows exponent
// 01, while 1e-5 is 0.1 * 10^-4 and shows exponent sign 1 with 04. Rounding can carry through the
// whole mantissa: 9.9999999999996 becomes 0.1 * 10^2. A magnitude too small for two exponent
// digits, such as -1e-200, becomes a zero mantissa that keeps its minus sign, with the lamp still
// dark.
TEST(ToMachineNumber, ConvertsWithTheMachinesRounding) {
  struct Case {
    double v;
    const char* tetrads;
  };
  const Case cases[] = {
      {5, "0 500000000000 0 01"},
      {1, "0 100000000000 0 01"},
      {0.5, "0 500000000000 0 00"},
      {10, "0 100000000000 0 02"},
      {100, "0 100000000000 0 03"},
      {1.0 / 3.0, "0 333333333333 0 00"},
      {2.0 / 3.0, "0 666666666667 0 00"},
      {123456789012.6, "0 123456789013 0 12"},
      {9.9999999999996, "0 100000000000 0 02"},
      {0.1234567890125, "0 123456789012 0 00"},
      {-0.001, "1 100000000000 1 02"},
      {1e-5, "0 100000000000 1 04"},
      {1e-40, "0 100000000000 1 39"},
      {-1e-200, "1 000000000000 0 00"},
      {0, "0 000000000000 0 00"},
      {-5, "1 500000000000 0 01"},
      {12.5, "0 125000000000 0 02"},
  };
  for (const auto& c : cases) {
    // A fresh machine for each case, so that a lamp lit by one value cannot show up in the next.
    TestMachine t;
    const Tetrads n = toMachineNumber(t.m, c.v);
    EXPECT_EQ(tetradsText(n.data()), c.tetrads) << c.v;
    EXPECT_EQ(t.m.overflowLamp, kLampDark) << c.v;
  }
}

// 1e99 is 0.1 * 10^100, the first power of ten whose exponent needs three digits. The tens tetrad
// takes 10 and the units 0, and the lamp reports it.
TEST(ToMachineNumber, ExponentOf100LightsLamp) {
  TestMachine t;
  const Tetrads n = toMachineNumber(t.m, 1e99);
  EXPECT_EQ(n[1], 1);
  EXPECT_EQ(n[13], 0);
  EXPECT_EQ(n[14], 10);
  EXPECT_EQ(n[15], 0);
  EXPECT_EQ(t.m.overflowLamp, kLampLit);
}

// Exponents up to 159 keep their tens tetrad (10..15, the lamp lit); from 160
// on no tetrad holds the tens, and the number is written as an infinite one.
TEST(ToMachineNumber, ExponentsPastTheTensTetradWriteTheLargestMagnitude) {
  struct Case {
    double v;
    const char* tetrads;
  };
  // 1e158 is 0.1 * 10^159, tens 15 and units 9, the last that fits. 1e159 would need 16 tens, so
  // it gets twelve nines with exponent 100 and keeps only its sign.
  const Case cases[] = {
      {1e158, "0 100000000000 0 159"},
      {1e159, "0 999999999999 0 100"},
      {-2.5e250, "1 999999999999 0 100"},
      {1.7976931348623157e308, "0 999999999999 0 100"},
  };
  for (const auto& c : cases) {
    TestMachine t;
    const Tetrads n = toMachineNumber(t.m, c.v);
    EXPECT_EQ(tetradsText(n.data()), c.tetrads) << c.v;
    // A tetrad has four bits, so no value outside 0..15 may come out, even for the largest double.
    for (int v : n) EXPECT_TRUE(v >= 0 && v <= 15) << c.v;
    EXPECT_EQ(t.m.overflowLamp, kLampLit) << c.v;
  }
}

TEST(ToMachineNumber, InfinityLightsLampWithoutCrashing) {
  TestMachine t;
  const Tetrads n = toMachineNumber(t.m, INFINITY);
  EXPECT_EQ(t.m.overflowLamp, kLampLit);
  EXPECT_GE(n[14], 10);
  TestMachine u;
  toMachineNumber(u.m, NAN);
  EXPECT_EQ(u.m.overflowLamp, kLampLit);
}

// The 15 in the first mantissa place counts as 0, which leaves 0.05 * 10^1 = 0.5. The value is
// still usable, but xBadDigit records that a bad tetrad was met.
TEST(ReadX, BlankTetradsCountAsZero) {
  TestMachine t;
  const int x[16] = {0, 15, 5, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1};
  for (int i = 0; i < 16; ++i) t.m.memA[kCellXY + i] = x[i];
  readX(t.m);
  EXPECT_DOUBLE_EQ(t.m.dbl_X, 0.5);
  EXPECT_EQ(t.m.xBadDigit, 1);
}

TEST(ReadX, RoundTripsConvertedValues) {
  for (double v : {3.25, -7.5e-20, 6.02e23, 1e-99, -42.0}) {
    TestMachine t;
    storeX(t.m, v);
    readX(t.m);
    // Twelve digits with a nonzero first one are off by at most 0.5e-12 / 0.1 = 5e-12 of the
    // value, so 1e-11 leaves room for the conversion and exact equality would not hold.
    EXPECT_NEAR(t.m.dbl_X, v, std::fabs(v) * 1e-11) << v;
    EXPECT_EQ(t.m.xBadDigit, 0);
  }
}

TEST(ReadNumber, StrictReaderFlagsInvalidRegisters) {
  TestMachine t;
  // Register 4 lives in the high tetrads of the block at BD + 32.
  int start = registerCellStart(t.m, 4);
  // Two registers share a block of 16 cells, so register 4 lies 16 * (4 / 2) = 32 cells past the
  // base, and register 5 starts at the same cell.
  EXPECT_EQ(start, 1024 + 32);
  EXPECT_EQ(registerCellStart(t.m, 5), start);
  const int bad[16] = {0, 12, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1};
  // Even registers are read from memB and odd ones from memA, which is why register 4 is filled
  // here and register 5 below through the same start.
  for (int i = 0; i < 16; ++i) t.m.memB[start + i] = bad[i];
  // A marker value: an invalid register must leave the last registerValue alone.
  t.m.registerValue = 77.0;
  EXPECT_EQ(readNumberCell(t.m, 4), NumberKind::Invalid);
  EXPECT_EQ(t.m.invalidNumber, 1);
  EXPECT_DOUBLE_EQ(t.m.registerValue, 77.0);

  // All-zero mantissa is zero whatever the other tetrads hold.
  const int zero[16] = {9, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 7, 12, 13};
  for (int i = 0; i < 16; ++i) t.m.memA[start + i] = zero[i];
  EXPECT_EQ(readNumberCell(t.m, 5), NumberKind::Zero);
  EXPECT_DOUBLE_EQ(t.m.registerValue, 0.0);
  // The exponent sign is remembered as it stands, even 7, although the number is zero.
  EXPECT_EQ(t.m.rememberedExpSign, 7);
}

TEST(ReadNumber, ValidRegisterAndRangeChecks) {
  TestMachine t;
  const Tetrads n = toMachineNumber(t.m, -0.001);
  int start = registerCellStart(t.m, 9);
  for (int i = 0; i < 16; ++i) t.m.memA[start + i] = n[i];
  EXPECT_EQ(readNumberCell(t.m, 9), NumberKind::Valid);
  EXPECT_DOUBLE_EQ(t.m.registerValue, -0.001);
  EXPECT_EQ(t.m.rememberedExpSign, 1);
  EXPECT_EQ(t.m.overflowLamp, kLampDark);
  // 9999 is the highest register. A number past it is reported as Invalid and also lights the
  // lamp, which the valid read before left dark.
  EXPECT_EQ(readNumberCell(t.m, 10000), NumberKind::Invalid);
  EXPECT_EQ(t.m.overflowLamp, kLampLit);
}

TEST(RegisterCellStart, IgnoresLowTetradOfBDAndFlagBit) {
  TestMachine t;
  int plain = registerCellStart(t.m, 20);
  t.m.memA[kCellBD + 1] = 7;
  EXPECT_EQ(registerCellStart(t.m, 20), plain);
  t.m.memB[kCellBD] = 8;  // flag bit set: same address
  EXPECT_EQ(registerCellStart(t.m, 20), plain);
  // These tetrads give 7 * 4096 + 15 * 256 + 15 * 16 = 32752, the highest base BD can name. The 7
  // left in the low tetrad still adds nothing.
  t.m.memB[kCellBD] = 7;
  t.m.memA[kCellBD] = 15;
  t.m.memB[kCellBD + 1] = 15;
  // Near the top the block start wraps modulo 32768.
  EXPECT_EQ(registerCellStart(t.m, 9999), (32752 + 16 * 4999) % 32768);
}
