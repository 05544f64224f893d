// The disassembler: listing lines, mnemonic texts, the heading and the
// listings of memory and of the tape file.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "case_names.h"
#include "core/text.h"
#include "disasm/listing.h"
#include "disasm/listing_image.h"
#include "disasm/listing_line.h"
#include "instructions/opcodes.h"
#include "test_support.h"

namespace {

// Checks the disassembler from its smallest piece upwards: the mnemonic text of one instruction,
// the character shown for a byte, one listing line, the headings and whole listing bodies. Codes
// are put into a ListingImage, by imageOf or by copyMemoryImage from a machine, and listingLine
// returns the text of one instruction together with the number of cells it takes. listingBody
// strings such lines together from a start address. A stored listing, read as raw bytes, is the
// reference for a program with many instruction forms.
std::string readFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

// An image made of codes (100 * high + low), from address 0.
ListingImage imageOf(const std::vector<int>& codes) {
  ListingImage image;
  // Splits a code into its two digits: 1515 becomes 15 and 15, 301 becomes 3 and 1, and 5 becomes
  // 0 and 5.
  for (size_t i = 0; i < codes.size(); ++i) image.put(static_cast<int>(i), codes[i] / 100, codes[i] % 100);
  // n is one past the last address held, and it is set by hand after the cells are put in. A
  // second byte at or beyond n counts as missing.
  image.n = static_cast<int>(codes.size());
  return image;
}

struct TextCase {
  int address, B1, A1, B2, A2;
  const char* text;
};

std::string caseName(const TextCase& c) { return std::string(c.text); }

class MnemonicTextTest : public ::testing::TestWithParam<TextCase> {};

TEST_P(MnemonicTextTest, FillsTheFieldsOfTheTable) {
  const TextCase& c = GetParam();
  EXPECT_EQ(mnemonicText(c.address, c.B1, c.A1, c.B2, c.A2), c.text);
}

// The edges matter most here. C registers are numbered 10 * B2 + A2, so 15 15 gives C165, and a 0
// in the E steps means 10. Fixed skips add 3 to the address of a one-byte instruction and 4 to
// that of a two-byte one. BR adds or subtracts 16 * B2 + A2, then adds 1 and wraps at 32768: from
// 10, back by 255, 10 - 255 + 1 = -244 becomes 32524. For skips taken from B2, 5 gives 50 + 5 + 1
// = 56, while 0 gives 52, just behind the instruction.
INSTANTIATE_TEST_SUITE_P(
    Disasm, MnemonicTextTest,
    ::testing::Values(
        // One-byte instructions.
        TextCase{0, 0, 5, 0, 0, "JSM 0005 "}, TextCase{0, 3, 15, 0, 0, "JSM 0315 "},
        TextCase{0, 5, 0, 0, 0, "ADD X,@Y "}, TextCase{100, 5, 7, 0, 0, "BGE Y,X 00103"},
        TextCase{32512, 5, 10, 0, 0, "BPER 32515"}, TextCase{7, 5, 12, 0, 0, "END "},
        TextCase{0, 6, 9, 0, 0, "PI "}, TextCase{0, 7, 3, 0, 0, "DIG 3"}, TextCase{0, 7, 10, 0, 0, "E    "},
        TextCase{0, 7, 15, 0, 0, "CLR X "}, TextCase{0, 8, 15, 0, 0, "AHT "},
        TextCase{32513, 12, 4, 0, 0, "BSA Y,X 32516"}, TextCase{0, 12, 13, 0, 0, "JMP @X "},
        // Group 4.
        TextCase{0, 4, 0, 2, 5, "ADD X,C25"}, TextCase{0, 4, 5, 1, 10, "MOV C20,X "},
        TextCase{0, 4, 6, 0, 0, "SWA X,C0"}, TextCase{0, 4, 7, 3, 4, "JMM 0304  "},
        TextCase{0, 4, 8, 15, 15, "MARK 1515  "}, TextCase{0, 4, 10, 0, 1, "GR 0001  "},
        TextCase{0, 4, 11, 2, 12, "PRINT 0212  "}, TextCase{0, 4, 14, 15, 15, "MOV Y,C165"},
        TextCase{0, 4, 15, 9, 9, "MOV C99,Y "},
        TextCase{0, 4, 13, 0, 5, "JMP @R05"}, TextCase{0, 4, 13, 3, 2, "MOV R02,X "},
        TextCase{0, 4, 13, 7, 1, "MOV S01,M "}, TextCase{0, 4, 13, 15, 1, "MOV M,S01"},
        // Group 4/12.
        TextCase{0, 4, 12, 0, 3, "MOV Y,(R03)  "}, TextCase{0, 4, 12, 3, 15, "MOV (R15),X  "},
        TextCase{0, 4, 12, 4, 0, "SUB #10,E "}, TextCase{0, 4, 12, 4, 5, "SUB #05,E "},
        TextCase{10, 4, 12, 4, 10, "BPL Y 00014"}, TextCase{0, 4, 12, 4, 13, "Unsupported command "},
        TextCase{0, 4, 12, 5, 3, "Unsupported command "}, TextCase{0, 4, 12, 5, 12, "SPCMD 0512  "},
        TextCase{20, 4, 12, 5, 11, "BNEZ Y 00024"}, TextCase{0, 4, 12, 6, 0, "Unsupported command "},
        TextCase{0, 4, 12, 6, 14, "SPCMD 0614  "}, TextCase{0, 4, 12, 6, 15, "PAUSE "},
        TextCase{0, 4, 12, 7, 0, "ADD #10,E "}, TextCase{0, 4, 12, 7, 9, "ADD #09,E "},
        TextCase{0, 4, 12, 7, 12, "RTSGO "}, TextCase{0, 4, 12, 7, 13, "SPCMD 0713  "},
        TextCase{0, 4, 12, 7, 14, "MOV X,N "}, TextCase{0, 4, 12, 8, 1, "SWA R01"},
        TextCase{0, 4, 12, 9, 12, "SWA S12"}, TextCase{0, 4, 12, 10, 2, "LOADR 02"},
        TextCase{0, 4, 12, 11, 0, "SAVER 00"}, TextCase{0, 4, 12, 12, 0, "STTAP "},
        TextCase{0, 4, 12, 12, 1, "Unsupported command  "}, TextCase{0, 4, 12, 12, 13, "CRFS "},
        TextCase{0, 4, 12, 13, 5, "Unsupported command  "}, TextCase{0, 4, 12, 14, 1, "Unsupported command  "},
        TextCase{0, 4, 12, 14, 2, "PAUSER "}, TextCase{0, 4, 12, 14, 8, "SETPER "},
        TextCase{0, 4, 12, 14, 15, "SETPER "}, TextCase{0, 4, 12, 15, 3, "DIVR "},
        TextCase{0, 4, 12, 15, 1, "Unsupported command  "}, TextCase{0, 4, 12, 15, 12, "MOVBR "},
        // Register instructions.
        TextCase{0, 9, 0, 1, 2, "ADD R01,@R02"}, TextCase{0, 9, 5, 1, 2, "MOV @R02,R01"},
        TextCase{50, 9, 3, 0, 4, "BSAZ @R04 00052"}, TextCase{50, 9, 3, 5, 4, "BSAZ @R04 00056"},
        TextCase{50, 9, 7, 3, 4, "BSA R03,@R04 00054"}, TextCase{0, 9, 10, 3, 4, "COM @R04"},
        TextCase{0, 10, 0, 12, 3, "ADD #12,R03"}, TextCase{8, 10, 2, 1, 2, "BHIS S01,S02 00012"},
        TextCase{0, 10, 3, 4, 5, "ATOI 0405  "}, TextCase{0, 10, 7, 1, 2, "PRIOR S01,R02"},
        TextCase{0, 10, 8, 1, 2, "BNS #0102,S1 00004"}, TextCase{0, 10, 9, 1, 2, "BNS #0102,S3 00004"},
        TextCase{0, 10, 12, 1, 2, "MOV R01,-(R02) "}, TextCase{0, 10, 15, 1, 2, "MOV (R02)+,R01"},
        TextCase{0, 11, 4, 1, 2, "MOV R01,R02"}, TextCase{0, 11, 5, 1, 2, "MOV R02,R01"},
        TextCase{0, 11, 10, 1, 2, "COM S02"}, TextCase{0, 11, 13, 1, 2, "MOV S02,S01"},
        TextCase{30, 11, 3, 15, 0, "BSAZ R00 00046"}, TextCase{0, 13, 7, 1, 2, "MOV #0102,S07"},
        // B1 = 14 and 15, with every target rule at its edges.
        TextCase{0, 14, 0, 1, 2, "INPO 0102  "}, TextCase{300, 14, 2, 1, 0, "BR 00285"},
        TextCase{10, 14, 2, 15, 15, "BR 32524"}, TextCase{300, 14, 3, 1, 0, "BR 00317"},
        TextCase{32700, 14, 3, 15, 15, "BR 00188"}, TextCase{32767, 14, 11, 0, 0, "BKEY 00000"},
        TextCase{32000, 14, 14, 15, 15, "BMER 32256"}, TextCase{0, 14, 6, 4, 1, "PRINT #0401  "},
        TextCase{40, 14, 7, 0, 3, "BEV @R03 00042"}, TextCase{40, 14, 8, 15, 3, "SOBZ R03 00056"},
        TextCase{40, 14, 9, 1, 3, "ABGE R01,R03 00044"}, TextCase{40, 14, 10, 1, 3, "BGE R01,R03 00044"},
        TextCase{0, 14, 12, 1, 3, "MOV R01,T03"}, TextCase{0, 14, 13, 1, 3, "MOV T01,R03"},
        TextCase{0, 14, 15, 5, 3, "BBIC 5,@R03 00004"}, TextCase{0, 14, 15, 13, 3, "BBIS 5,@R03 00004"},
        TextCase{0, 15, 0, 15, 15, "INPS 1515  "}, TextCase{0, 15, 15, 15, 15, "OUTARV 1515  "}, TextCase{0, 15, 10, 0, 7, "INPASV 0007  "}), CaseName());

// Rule 3: the target of the branch at 32512 rises past 32767 unreduced.
TEST(Disasm, TargetsOfTheFirstRowsAreNotReduced) {
  // These targets stay above 32767: 32766 + 3 = 32769, 32766 + 4 = 32770 and 32766 + 15 + 1 =
  // 32782. The B1 = 14 cases in the table above do wrap, so the two groups of rules must not share
  // one reduction.
  EXPECT_EQ(mnemonicText(32766, 12, 4, 0, 0), "BSA Y,X 32769");
  EXPECT_EQ(mnemonicText(32766, 4, 12, 7, 10), "BMI X 32770");
  EXPECT_EQ(mnemonicText(32766, 9, 3, 15, 0), "BSAZ @R00 32782");
}

TEST(Disasm, MnemonicsAreTheTextsWithoutFields) {
  // opEntry takes all four digits because some rows are chosen by the second byte as well: 14 15
  // is BBIC for a B2 of 9 but BBIS for 13. The digits that fill operands, such as the 1 and 2
  // here, leave no trace in the mnemonic.
  EXPECT_STREQ(opEntry(9, 0, 1, 2).mnemonic, "ADD R,@R");
  EXPECT_STREQ(opEntry(10, 8, 0, 0).mnemonic, "BNS #,S1");
  EXPECT_STREQ(opEntry(14, 15, 9, 0).mnemonic, "BBIC");
  EXPECT_STREQ(opEntry(4, 12, 4, 3).mnemonic, "SUB #,E");
  EXPECT_STREQ(opEntry(13, 2, 0, 0).mnemonic, "MOV #,S");
  EXPECT_STREQ(opEntry(5, 7, 0, 0).mnemonic, "BGE Y,X");
  EXPECT_STREQ(opEntry(4, 12, 12, 1).mnemonic, "Unsupported command");
  EXPECT_STREQ(opEntry(4, 13, 15, 0).mnemonic, "MOV M,S");
  EXPECT_STREQ(opEntry(7, 10, 0, 0).mnemonic, "E");
  EXPECT_STREQ(opEntry(1, 4, 0, 0).mnemonic, "JSM");
}

// Every code has a text, and none leaves a field unfilled.
TEST(Disasm, EveryCodeHasAText) {
  for (int B1 = 0; B1 < 16; ++B1)
    for (int A1 = 0; A1 < 16; ++A1)
      for (int B2 = 0; B2 < 16; ++B2)
        for (int A2 = 0; A2 < 16; ++A2) {
          // These first digits begin two-byte instructions, so all 256 second bytes are tried; the
          // empty branch simply lets them through. Other first digits stand for one-byte
          // instructions, where the second byte plays no part and 0 0 is enough. That makes 7 * 16
          // * 256 + 9 * 16 = 28816 texts. A new two-byte row has to be added to this condition, or
          // just its 0 0 form is tested.
          if (B1 == 4 || B1 == 9 || B1 == 10 || B1 == 11 || B1 == 13 || B1 == 14 || B1 == 15) {
          } else if (B2 + A2 > 0) {
            continue;
          }
          std::string t = mnemonicText(100, B1, A1, B2, A2);
          EXPECT_FALSE(t.empty()) << B1 << " " << A1 << " " << B2 << " " << A2;
          // A percent sign left in the text would be a field of the table that was never filled.
          EXPECT_EQ(t.find('%'), std::string::npos) << t;
        }
}

struct CharCase {
  int high, low;
  char shown;
};

// The name is built from the digits because the shown character can be a dot, a blank or a byte
// outside ASCII, none of which fits in a test name.
std::string caseName(const CharCase& c) { return "code_" + std::to_string(c.high) + "_" + std::to_string(c.low); }

class ListingCharTest : public ::testing::TestWithParam<CharCase> {};

TEST_P(ListingCharTest, ShowsAsciiKoi7CapitalsOrDot) {
  const CharCase& c = GetParam();
  // The two digits form one byte, high digit first: 6 and 1 give 16 * 6 + 1 = 97.
  EXPECT_EQ(listingChar(16 * c.high + c.low), c.shown);
}

// The cases sit at the borders: 31 gives a dot and 32 a blank, 95 is still ASCII, 96 to 126 give
// Russian capitals as Windows-1251 bytes, and from 127 on the dot returns.
INSTANTIATE_TEST_SUITE_P(Disasm, ListingCharTest,
                         ::testing::Values(CharCase{3, 1, '1'}, CharCase{6, 1, '\xC0'} /* А */,
                                           CharCase{1, 15, '.'}, CharCase{2, 0, ' '}, CharCase{5, 15, '_'},
                                           CharCase{6, 0, '\xDE'} /* Ю */, CharCase{7, 14, '\xD7'} /* Ч */,
                                           CharCase{7, 15, '.'}, CharCase{8, 0, '.'}, CharCase{15, 15, '.'},
                                           CharCase{0, 0, '.'}), CaseName());

TEST(Disasm, LineLayoutOfOneAndTwoByteInstructions) {
  ListingImage image;
  image.put(100, 5, 7);
  image.put(101, 15, 15);
  image.put(102, 3, 1);
  image.put(103, 6, 1);
  image.n = 104;
  int length = 0;
  // 5 * 16 + 7 = 87 is 'W'. The dot after it and the blank column after 0507 stand for the second
  // byte that this instruction does not have, which keeps the columns aligned.
  EXPECT_EQ(listingLine(image, 100, length), "00100  W. 0507       BGE Y,X 00103");
  EXPECT_EQ(length, 1);
  // Here both bytes have a character: 255 shows a dot and 3 * 16 + 1 = 49 shows '1'. The 301 at
  // 102 is an operand and not a JSM, so the next instruction starts at 101 + 2 = 103.
  EXPECT_EQ(listingLine(image, 101, length), "00101  .1 1515 0301  OUTARV 0301  ");
  EXPECT_EQ(length, 2);
  EXPECT_EQ(listingLine(image, 103, length), "00103  \xC0. 0601       SUB X,Y ");
  EXPECT_EQ(length, 1);
}

// A two-byte instruction whose second byte the image does not hold shows 0 0.
TEST(Disasm, MissingSecondByteShowsZeros) {
  ListingImage image = imageOf({512, 902});
  int length = 0;
  EXPECT_EQ(listingLine(image, 1, length), "00001  .. 0902 0000  MUL R00,@R00");
  // The length stays 2 although only one cell is held, so stepping by it goes from 1 to 3, past n
  // = 2, and listingBody must end on that as well.
  EXPECT_EQ(length, 2);
  // The END at 0 does not stop listingBody: it goes on to the end of the image. Whoever fills the
  // image decides where a program ends.
  EXPECT_EQ(listingBody(image, 0), "00000  \\. 0512       END \r\n00001  .. 0902 0000  MUL R00,@R00\r\n");
}

TEST(Disasm, HeadingAfterResetShowsSegmentsBpBdSp) {
  TestMachine t;
  // The segments, BP, BD and SP come from the machine, so this text also pins their values after a
  // reset. The closing and the tape heading need no machine.
  EXPECT_EQ(memoryHeading(t.m), std::string(40, '_') +
                                    "\r\n Segments: 12, 13, 14, 15,  BP = 0,  BD = 1024,  SP = 32000\r\n\r\n");
  EXPECT_EQ(listingClosing(), "\r\n" + std::string(40, '_') + "\r\n\r\n");
  EXPECT_EQ(tapeHeading("/tmp/p.txt"), "/tmp/p.txt\r\n\r\n");
}

// Memory after a reset: every cell holds 15 15, the two-byte OUTARV (the last
// code of the B1 = 15 row, as the dispatcher executes it), at every even address.
TEST(Disasm, MemoryAfterResetListsInps1515Lines) {
  TestMachine t;
  ListingImage image;
  copyMemoryImage(t.m, image);
  std::string body = listingBody(image, 0);
  std::istringstream in(body);
  std::string line;
  int count = 0;
  while (std::getline(in, line)) {
    // std::getline removes the line feed but leaves the CR, hence the "\r" at the end of the
    // format. Each line takes two cells, so line number count starts at address 2 * count.
    ASSERT_EQ(line, format("%05d  .. 1515 1515  OUTARV 1515  \r", 2 * count));
    ++count;
  }
  // The last instruction starts at 32512, and 32512 / 2 + 1 = 16257. The count also catches a body
  // that stops early, which the loop alone would accept.
  EXPECT_EQ(count, 16257);
}

// One instruction of every family, every target rule and the texts of group
// 4/12, against the checked-in listing.
const std::vector<int> kFamilies = {
    // One-byte instructions: JSM, groups 5, 6, 7, 8 and 12.
    5, 315, 301, 601, 115, 500, 507, 510, 511, 512, 513, 514, 515, 609, 703, 710, 711, 715, 802, 815,
    1200, 1204, 1205, 1213,
    // Group 4 with its operand forms.
    400, 205, 405, 110, 407, 304, 408, 1515, 409, 1, 411, 212, 414, 1515, 415, 909,
    // Group 4/12: every row, the E steps, the Y and X branches and the unsupported texts.
    412, 3, 412, 115, 412, 400, 412, 405, 412, 410, 412, 411, 412, 413, 412, 503, 412, 510, 412, 511,
    412, 512, 412, 600, 412, 610, 412, 611, 412, 612, 412, 615, 412, 700, 412, 709, 412, 710, 412, 711,
    412, 712, 412, 713, 412, 714, 412, 715, 412, 801, 412, 912, 412, 1002, 412, 1100, 412, 1200,
    412, 1201, 412, 1209, 412, 1213, 412, 1305, 412, 1401, 412, 1402, 412, 1408, 412, 1415, 412, 1503,
    412, 1501, 412, 1512,
    // Group 4/13.
    413, 5, 413, 302, 413, 700, 413, 1501,
    // Register-indirect, immediate and register-to-register instructions, MOV #,S.
    900, 102, 903, 4, 903, 504, 905, 102, 907, 304, 910, 304, 1000, 1203, 1002, 102, 1003, 405,
    1007, 102, 1008, 102, 1009, 102, 1010, 102, 1012, 102, 1015, 102, 1104, 102, 1105, 102, 1103, 1500,
    1110, 102, 1113, 102, 1307, 102,
    // B1 = 14: both BR directions (backward across address 0), skips, BBIC and BBIS.
    1400, 102, 1401, 1200, 1402, 100, 1402, 1515, 1403, 100, 1404, 1, 1405, 2, 1406, 401, 1407, 3,
    1408, 1503, 1409, 103, 1410, 103, 1411, 0, 1412, 103, 1413, 103, 1414, 1515, 1415, 503, 1415, 1303,
    // Channel instructions; then a two-byte instruction cut off by the end.
    1500, 1515, 1510, 7, 1515, 1515, 601, 414};

TEST(Disasm, GoldenListingOfEveryFamily) {
  // The codes are listed in sequence from 0, so one inserted or removed in kFamilies shifts all
  // later addresses and branch targets, and the stored listing has to be made anew. The final 414
  // must stay last, as it shows a two-byte instruction without its second byte.
  ListingImage image = imageOf(kFamilies);
  std::string expected = readFile(std::string(D328_FIXTURES) + "/disasm/families.diz");
  // readFile returns an empty string when the file cannot be opened; stopping here reports that
  // instead of a mismatch with the whole listing.
  ASSERT_FALSE(expected.empty());
  // The comparison is byte for byte, so the stored file must keep its CR LF line ends and its
  // single-byte Russian letters; an editor that converts either one breaks the test.
  EXPECT_EQ(listingBody(image, 0), expected);
}

}  // namespace
