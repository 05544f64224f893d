// The text scan instructions: ATOI, NSN, NSS, ANS, the prior words, VERR
// and VEX.
#include <gtest/gtest.h>

#include <string>

#include "core/number.h"
#include "instructions/handlers.h"
#include "register_test_support.h"

namespace {

void putText(Machine& m, int at, const std::string& text) {
  for (size_t i = 0; i < text.size(); ++i) writeByte(m, at + static_cast<int>(i), text[i]);
}

double xValue(Machine& m) {
  readX(m);
  return m.dbl_X;
}

}  // namespace

TEST(TextScan, AtoiReadsDigitsPassingFillers) {
  RegisterMachine t;
  putText(t.m, 3000, "  125;");
  t.r(1, 3000);
  EXPECT_EQ(t.exec(100, 10, 3, 2, 0), 102);  // ATOI 0200: k = 32
  EXPECT_DOUBLE_EQ(xValue(t.m), 125.0);
  EXPECT_EQ(t.m.entryActive, 1);
  EXPECT_EQ(t.s(3), ';');
  EXPECT_EQ(t.r(1), 3006);
}

TEST(TextScan, AtoiTakesAtMostTwelveDigits) {
  RegisterMachine t;
  putText(t.m, 3000, "1234567890123;");
  t.r(1, neg(3000));
  t.exec(100, 10, 3, 2, 0);
  EXPECT_DOUBLE_EQ(xValue(t.m), 123456789012.0);
  EXPECT_EQ(t.s(3), '3');
  EXPECT_EQ(t.r(1), neg(3013));  // on the semicolon; bit 15 kept
}

TEST(TextScan, AtoiOnALetter) {
  RegisterMachine t;
  putText(t.m, 3000, "A12");
  writeByte(t.m, kCellXY, 0x55);  // Y tetrads survive, X is cleared
  t.r(1, 3000);
  t.exec(100, 10, 3, 2, 0);
  EXPECT_DOUBLE_EQ(xValue(t.m), 0.0);
  EXPECT_EQ(t.m.entryActive, 0);
  EXPECT_EQ(t.s(3), 'A');
  EXPECT_EQ(t.r(1), 3001);
  EXPECT_EQ(t.m.memB[kCellXY], 5);
}

TEST(TextScan, AtoiFillerDigitIsPassedOver) {
  RegisterMachine t;
  putText(t.m, 3000, "10203x");
  t.r(1, 3000);
  t.exec(100, 10, 3, 3, 0);  // k = '0'
  EXPECT_DOUBLE_EQ(xValue(t.m), 123.0);
  EXPECT_EQ(t.s(3), 'x');
}

TEST(TextScan, AtoiWrapsTheTextPointer) {
  RegisterMachine t;
  // Spaces in X's own last cells survive the clearing of X (low tetrad 0).
  putText(t.m, 32766, "  ");
  putText(t.m, 0, "45!");
  t.r(1, 32766);
  t.exec(100, 10, 3, 2, 0);
  EXPECT_DOUBLE_EQ(xValue(t.m), 45.0);
  EXPECT_EQ(t.r(1), 3);
  EXPECT_EQ(t.s(3), '!');
  EXPECT_FALSE(t.lamp());
}

TEST(TextScan, Nsn) {
  RegisterMachine t;
  putText(t.m, 3000, "   A");
  t.r(1, 3000);
  t.exec(100, 10, 4, 2, 0);
  EXPECT_EQ(t.s(3), 'A');
  EXPECT_EQ(t.r(1), 3004);
  t.r(1, 3003);  // on the A itself
  t.exec(100, 10, 4, 2, 0);
  EXPECT_EQ(t.s(3), 'A');
  EXPECT_EQ(t.r(1), 3004);
  EXPECT_FALSE(t.lamp());
}

TEST(TextScan, NssFindsTheCharacter) {
  RegisterMachine t;
  putText(t.m, 3000, "xy;z");
  t.r(1, 3000);
  t.exec(100, 10, 5, 3, 11);  // NSS 0311: k = 59
  EXPECT_EQ(t.r(1), 3003);
  EXPECT_EQ(t.s(3), 59);
  EXPECT_FALSE(t.lamp());
}

TEST(TextScan, NssWrapsWithTheLamp) {
  RegisterMachine t;
  putText(t.m, 32766, "ab");
  writeByte(t.m, 0, ';');
  t.r(1, 32766);
  t.exec(100, 10, 5, 3, 11);
  EXPECT_EQ(t.r(1), 1);
  EXPECT_TRUE(t.lamp());
}

// A circuit of memory without an end of the scan: the scan stops where it
// began, with the lamp. The handlers are called directly so that no
// instruction bytes break the pattern; R1 itself holds the pattern bytes.
namespace {
void fillMemory(Machine& m, int byte) {
  for (int a = 0; a < kMemCells; ++a) writeByte(m, a, byte);
}
void runScan(Machine& m, void (*handler)(Machine&), int B2, int A2) {
  m.PC = 100;
  m.B2 = B2;
  m.A2 = A2;
  handler(m);
}
}  // namespace

TEST(TextScan, ScansAreBoundedToOneCircuit) {
  {
    RegisterMachine t;
    fillMemory(t.m, ' ');
    runScan(t.m, op::nsn, 2, 0);  // NSN ' ': everything is a space
    EXPECT_EQ(t.r(1), 0x2021);
    EXPECT_EQ(t.s(3), ' ');
    EXPECT_TRUE(t.lamp());
  }
  {
    RegisterMachine t;
    fillMemory(t.m, 'q');
    runScan(t.m, op::nss, 3, 11);  // NSS ';': nowhere
    EXPECT_EQ(t.r(1), 0x7172);
    EXPECT_EQ(t.s(3), ';');
    EXPECT_TRUE(t.lamp());
  }
  {
    RegisterMachine t;
    fillMemory(t.m, ' ');
    runScan(t.m, op::atoi, 2, 0);  // ATOI 0200 in a memory of spaces
    EXPECT_DOUBLE_EQ(xValue(t.m), 0.0);
    EXPECT_EQ(t.r(1), 0x2021);
    EXPECT_EQ(t.s(3), ' ');
    EXPECT_TRUE(t.lamp());
  }
}

TEST(TextScan, AnsClasses) {
  const int cases[][2] = {{32, 9}, {0, 9}, {64, 7}, {97, 5}, {127, 5}, {200, 11}, {48, 1}, {57, 1},
                          {65, 3}, {90, 3}, {91, 7}, {128, 13}, {191, 13}, {33, 7}};
  for (const auto& c : cases) {
    RegisterMachine t;
    t.s(4, c[0]);
    t.s(5, 0xFF);
    t.exec(100, 10, 6, 4, 5);
    EXPECT_EQ(t.s(5), c[1]) << c[0];
  }
}

TEST(TextScan, PriorWords) {
  const int cases[][2] = {{'+', 0x0307}, {'(', 0x0201}, {'A', 0x0009}, {')', 0x0103}, {'*', 0x0405},
                          {'-', 0x030B}, {'/', 0x040F}, {'^', 0x050D}};
  for (const auto& c : cases) {
    RegisterMachine t;
    t.s(4, c[0]);
    t.exec(100, 10, 7, 4, 2);
    EXPECT_EQ(t.r(2), c[1]) << c[0];
  }
}

TEST(TextScan, VerrSumsTetrads) {
  RegisterMachine t;
  writeByte(t.m, 4000, 0x12);
  writeByte(t.m, 4001, 0x34);
  t.r(2, 4000);
  t.r(3, 4001);
  t.exec(100, 14, 4, 2, 3);
  EXPECT_EQ(t.r(0), 0);
  EXPECT_EQ(t.r(1), 10);
  EXPECT_FALSE(t.lamp());
  // A backward range lights the lamp and is still summed.
  t.exec(100, 14, 4, 3, 2);
  EXPECT_EQ(t.r(1), 10);
  EXPECT_TRUE(t.lamp());
}

TEST(TextScan, VerrLargeSumReachesR0) {
  RegisterMachine t;
  for (int a = 10000; a < 20000; ++a) writeByte(t.m, a, 0xFF);
  t.r(2, 10000);
  t.r(3, 19999);
  t.exec(100, 14, 4, 2, 3);
  EXPECT_EQ(t.r(0), 4);  // 300000 = 0x000493E0
  EXPECT_EQ(t.r(1), 0x93E0);
}

TEST(TextScan, VexXorsBytes) {
  RegisterMachine t;
  writeByte(t.m, 4000, 0x0F);
  writeByte(t.m, 4001, 0xF0);
  writeByte(t.m, 4002, 0xFF);
  t.r(2, 4000);
  t.r(3, 4002);
  t.exec(100, 14, 5, 3, 2);  // backward: accepted silently
  EXPECT_EQ(t.s(0), 0);
  EXPECT_FALSE(t.lamp());
  t.r(3, 4001);
  t.exec(100, 14, 5, 2, 3);
  EXPECT_EQ(t.s(0), 0xFF);
  t.exec(100, 14, 5, 3, 3);
  EXPECT_EQ(t.s(0), 0xF0);
}
