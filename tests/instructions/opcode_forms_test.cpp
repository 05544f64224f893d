// The forms' lookup by tetrads: the group a first byte selects, tetrads
// modulo 16, and the same row as the machine's entry.
#include <gtest/gtest.h>

#include "instructions/opcode_forms.h"
#include "instructions/opcodes.h"

namespace {

TEST(OpcodeForms, LookUpByTetradsAsTheMachineDoes) {
  struct Case {
    int B1, A1, B2, A2;
    const char* mnemonic;
  };
  const Case cases[] = {
      {9, 0, 1, 2, "ADD R,@R"}, {14, 15, 9, 0, "BBIC"}, {4, 12, 4, 3, "SUB #,E"},
      {4, 13, 15, 0, "MOV M,S"}, {1, 4, 0, 0, "JSM"},   {4, 12, 12, 1, "Unsupported command"},
      // Tetrads outside 0..15 are taken modulo 16, as the machine's lookup does.
      {4 + 16, 13, 15 + 32, 0, "MOV M,S"},
  };
  for (const Case& c : cases) {
    EXPECT_STREQ(opForm(c.B1, c.A1, c.B2, c.A2).mnemonic, c.mnemonic) << c.mnemonic;
    EXPECT_EQ(&opForm(c.B1, c.A1, c.B2, c.A2), &opForm(c.B1 & 15, c.A1 & 15, c.B2 & 15, c.A2 & 15));
    EXPECT_STREQ(opEntry(c.B1, c.A1, c.B2, c.A2).text, opForm(c.B1, c.A1, c.B2, c.A2).text) << c.mnemonic;
  }
}

}  // namespace
