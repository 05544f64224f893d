// The one-byte codes whose text also fits a two-byte form (MOV X,RR is 12 6,
// while MOV X,R is 4 13 11 with an operand) move the address counter by one
// byte: every later address, label and target depends on it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "asm/asm_listing.h"
#include "asm/assembler.h"
#include "asm_good_source.h"
#include "case_names.h"

namespace {

const GoodSource kCases[] = {
    // ORG fills the gap from the true next address.
    {"OrgGap", "MOV X,RR\nORG 3\nEND\n", {0xC6, 0x00, 0x00, 0x5C}},
    // An absolute target is reached from the instruction's true address.
    {"AbsoluteTarget", "MOV RR,X\nBR 00001\nEND\n", {0xC7, 0xE2, 0x01, 0x5C}},
    // A label after the code has the address of the next byte.
    {"LabelAddress", "MOV X,RR\nMOV #<here,S5\nhere: END\n", {0xC6, 0xD5, 0x03, 0x5C}},
    // A TEXT label: R10 pointed at "HI" must not skip its first letter.
    {"TextLabel", "MOV RR,X\nMOV #<msg,S5\nBR go\nmsg: TEXT \"HI\"\ngo: END\n",
     {0xC7, 0xD5, 0x05, 0xE3, 0x03, 'H', 'I', 0x5C}},
    // A fixed target is checked against the true address: BGE at 00002 leads to 00005.
    {"BranchRangeCheck", "DIG 1\nMOV RR,X\nBGE Y,X 00005\nEND\n", {0x71, 0xC7, 0x57, 0x5C}},
    // Every one-byte code of group 12 in a row, each one byte.
    {"GroupTwelveInARow",
     "REW\nVERX\nLOADX\nSAVEX\nBSA Y,X\nTRAP\nMOV X,RR\nMOV RR,X\nWAIT\nNORM\nRTII\nRTI\nRTSI\nJMP @X\nMOV Y,Z\n"
     "MOV Z,Y\nEND\n",
     {0xC0, 0xC1, 0xC2, 0xC3, 0xC4, 0xC5, 0xC6, 0xC7, 0xC8, 0xC9, 0xCA, 0xCB, 0xCC, 0xCD, 0xCE, 0xCF, 0x5C}},
};

INSTANTIATE_TEST_SUITE_P(OneByteCodes, AsmGoodSource, ::testing::ValuesIn(kCases), CaseName());

TEST(AsmOneByteCode, RegisterFormsWithAnOperandStayTwoBytes) {
  AsmProgram p;
  AsmError e;
  ASSERT_TRUE(assemble("MOV X,R3\nMOV R4,X\nEND\n", AsmOptions{}, p, e)) << e.message;
  EXPECT_EQ(p.bytes, (std::vector<uint8_t>{0x4D, 0xB3, 0x4D, 0x34, 0x5C}));
}

TEST(AsmOneByteCode, ListingShowsEveryLineAtItsAddressAndNothingPastTheEnd) {
  AsmProgram p;
  AsmError e;
  ASSERT_TRUE(assemble("MOV X,RR\nMOV RR,X\nNORM\nEND\n", AsmOptions{}, p, e)) << e.message;
  EXPECT_EQ(assemblyListing(p),
            "    1  00000  1206                 MOV X,RR\n"
            "    2  00001  1207                 MOV RR,X\n"
            "    3  00002  1209                 NORM\n"
            "    4  00003  0512                 END\n"
            "\n"
            "Symbols by name:\n"
            "\n"
            "Labels by address:\n");
}

}  // namespace
