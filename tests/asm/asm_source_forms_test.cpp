// What a source may say besides instructions: constants, expressions,
// numbers in several bases, character constants, $, WORD, DS, local labels,
// INCLUDE; and every error of a run reported with its file, line and text.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "asm/asm_listing.h"
#include "asm/assembler.h"
#include "asm_good_source.h"
#include "case_names.h"

using ::testing::HasSubstr;

namespace {

// Checks what the source language offers beyond plain instructions by assembling short texts and
// comparing the bytes, then checks error collection, nesting limits, INCLUDE and the printed
// listing. The table rows run through one parameterized test. The INCLUDE tests replace the file
// system with a map and a reader that logs each path asked for, so they can check both the
// resulting bytes and which files were requested.
const GoodSource kGoodSources[] = {
    {"EquAndEqualSign", "N EQU 10\nM = N*2+1\nK: EQU M-N\nMOV #M,S1\nMOV #K,S2\nEND\n", {0xD1, 21, 0xD2, 11, 0x5C}},
    {"ConstantDefinedBelowItsUse", "MOV #LATER,S1\nLATER = 7\nEND\n", {0xD1, 7, 0x5C}},
    {"PrecedenceAndParentheses", "BYTE 2+3*4, (2+3)*4, 20/3, -1+5, 7-2-1\nEND\n", {14, 20, 6, 4, 4, 0x5C}},
    {"LowAndHighByteOfAnyExpression", "ORG 0x1230\nMOV #>(data+0x10),S4\nMOV #<data+1,S5\ndata: END\n",
     {0xD4, 0x12, 0xD5, 0x35, 0x5C}},
    {"DollarIsTheAddress", "ORG 100\nDIG 1\nBR $\nBYTE $-100\nEND\n", {0x71, 0xE2, 0x01, 3, 0x5C}},
    {"NumbersInEveryBase", "BYTE 65, 0x41, $41, 41h, 0b1000001, 0FFh\nEND\n", {65, 65, 65, 65, 65, 255, 0x5C}},
    {"CharacterConstants", "BYTE 'A', 'Ж', ';', '\\'', ','\nMOV #'Z'-1,S3\nEND\n", {65, 118, 59, 39, 44, 0xD3, 89, 0x5C}},
    {"WordIsHighByteFirstAndTakesLabels", "BR go\ntable: WORD there, 0x1234\ngo: DIG 1\nthere: END\n",
     {0xE3, 0x05, 0x00, 0x07, 0x12, 0x34, 0x71, 0x5C}},
    {"DsReservesZeroBytes", "SIZE = 2\nBR go\nDS SIZE+1\ngo: END\n", {0xE3, 0x04, 0, 0, 0, 0x5C}},
    {"LocalLabelsBelongToTheLabelAbove",
     "first: DIG 1\n.loop: BR .loop\nsecond: DIG 2\n.loop: BR .loop\n BR first.loop\nEND\n",
     {0x71, 0xE2, 0x01, 0x72, 0xE2, 0x01, 0xE2, 0x06, 0x5C}},
    {"ByteOrderMarkIgnored", "\xEF\xBB\xBF" "DIG 1\nEND\n", {0x71, 0x5C}},
    {"OperandsWithBlanksAndParentheses", "B = 2\nMOV R(B + 1),@R(B*2)\nADD # 1 + 2 , R3\nEND\n",
     {0x94, 0x34, 0xA0, 0x33, 0x5C}},
    {"LabelOnAnOrgLineIsTheNewAddress", "DIG 1\nhere: ORG 3\nBR here\nEND\n", {0x71, 0, 0, 0xE2, 0x01, 0x5C}},
    {"LiteralFormWinsOverAConstantNamedLikeIt", "R = 3\nMOV X,RR\nMOV X,R R\nEND\n", {0xC6, 0x4D, 0xB3, 0x5C}},
};

// The one body for this suite: asm_one_byte_codes_test.cpp only instantiates AsmGoodSource with
// its own table, so a change here affects those rows too.
TEST_P(AsmGoodSource, Assembles) {
  const GoodSource& g = GetParam();
  AsmProgram p;
  AsmError e;
  ASSERT_TRUE(assemble(g.source, AsmOptions{}, p, e)) << e.line << ":" << e.column << " " << e.message;
  // Gaps count as well. In LabelOnAnOrgLineIsTheNewAddress DIG takes cell 0, cells 1 and 2 are
  // filled with zeros, and BR at 3 aims at itself, 4 - 3 = 1 back. In
  // WordIsHighByteFirstAndTakesLabels the two words fill 2 to 5, so go is 6 and there is 7, stored
  // as 00 07.
  EXPECT_EQ(p.bytes, g.bytes);
}

INSTANTIATE_TEST_SUITE_P(Table, AsmGoodSource, ::testing::ValuesIn(kGoodSources), CaseName());

TEST(AsmErrors, EveryErrorOfARunInSourceOrderUpToTheLimit) {
  AsmProgram p;
  std::vector<AsmError> errors;
  const std::string src = "  FOO\nBR nowhere\nDIG 12\nEND\n";
  ASSERT_FALSE(assembleSource("p.s", src, AsmOptions{}, p, errors));
  ASSERT_EQ(errors.size(), 3u);
  EXPECT_EQ(errors[0].message, "unknown mnemonic FOO");
  // The text is the source line as written, with its leading blanks, so the column still fits it.
  EXPECT_EQ(errors[0].text, "  FOO");
  EXPECT_EQ(errors[0].file, "p.s");
  EXPECT_EQ(errors[1].message, "undefined label nowhere");
  EXPECT_EQ(errors[1].line, 2);
  EXPECT_EQ(errors[2].message, "operand out of range 0..9");
  EXPECT_EQ(errors[2].line, 3);

  std::string many;
  for (int k = 0; k < 50; ++k) many += "DIG 99\n";
  AsmOptions options;
  options.errorLimit = 7;
  ASSERT_FALSE(assembleSource("p.s", many + "END\n", options, p, errors));
  // The vector still held three errors from the run above; a size of 7 shows that a new run does
  // not add to old ones.
  EXPECT_EQ(errors.size(), 7u);
  EXPECT_EQ(errors.back().line, 7);
}

// Sources made to exhaust the stack are refused: deep parentheses, long
// chains of constants defined by one another.
TEST(AsmErrors, NestingIsBounded) {
  AsmProgram p;
  AsmError e;
  const std::string deep = "BYTE " + std::string(40, '(') + "1" + std::string(40, ')') + "\nEND\n";
  ASSERT_FALSE(assemble(deep, AsmOptions{}, p, e));
  EXPECT_EQ(e.message, "parentheses nested too deeply");
  // The first parenthesis is at column 6 and 32 are accepted, in columns 6 to 37; the 33rd, at
  // column 38, is refused.
  EXPECT_EQ(e.column, 6 + 32);
  std::string chain;
  for (int k = 0; k < 100; ++k) chain += "C" + std::to_string(k) + " = C" + std::to_string(k + 1) + "+1\n";
  ASSERT_FALSE(assemble(chain + "C100 = 0\nBYTE C0\nEND\n", AsmOptions{}, p, e));
  EXPECT_EQ(e.line, 1);
  EXPECT_THAT(e.message, HasSubstr("constants defined through more than 64 others")) << e.message;
  std::string shortChain;
  for (int k = 0; k < 30; ++k) shortChain += "C" + std::to_string(k) + " = C" + std::to_string(k + 1) + "+1\n";
  EXPECT_TRUE(assemble(shortChain + "C30 = 0\nBYTE C0\nEND\n", AsmOptions{}, p, e)) << e.message;
  // Thirty links stay within the limit, and each adds 1 to C30 = 0, so C0 is 30.
  EXPECT_EQ(p.bytes.front(), 30);
}

// INCLUDE reads through the options' reader: the files here live in a map.
AsmOptions withFiles(const std::map<std::string, std::string>& files, std::vector<std::string>& asked) {
  AsmOptions o;
  // The map is copied into the reader, so callers may pass a temporary. The log is held by
  // reference, so the caller's vector must outlive the returned options.
  o.reader = [files, &asked](const std::string& path, std::string& text, std::string& why) {
    // Logged before the lookup, so requests for missing files are recorded too.
    asked.push_back(path);
    auto it = files.find(path);
    if (it == files.end()) {
      // This reason ends up in the error message after the file name, as "gone.s: No such file or
      // directory".
      why = "No such file or directory";
      return false;
    }
    text = it->second;
    return true;
  };
  return o;
}

TEST(AsmInclude, FilesAreReadRelativeToTheIncludingFile) {
  std::vector<std::string> asked;
  const AsmOptions o = withFiles({{"src/lib/digits.s", "INCLUDE \"more.s\"\nDIG 2\n"}, {"src/lib/more.s", "DIG 1\n"}},
                                 asked);
  AsmProgram p;
  std::vector<AsmError> errors;
  ASSERT_TRUE(assembleSource("src/main.s", "start: INCLUDE \"lib/digits.s\"\nBR start\nEND\n", o, p, errors))
      << errors.front().message;
  // The INCLUDE is replaced by its content in place: DIG 1 from more.s at 0, DIG 2 at 1, then BR
  // at 2 back to start at 0, which is 3 - 0 = 3.
  EXPECT_EQ(p.bytes, (std::vector<uint8_t>{0x71, 0x72, 0xE2, 0x03, 0x5C}));
  // The main file is missing from this list because its text is passed in directly, while p.files
  // names it first. The second path shows that more.s is looked up beside digits.s, not beside
  // main.s.
  EXPECT_EQ(asked, (std::vector<std::string>{"src/lib/digits.s", "src/lib/more.s"}));
  EXPECT_EQ(p.files, (std::vector<std::string>{"src/main.s", "src/lib/digits.s", "src/lib/more.s"}));
}

TEST(AsmInclude, LoopsAndMissingFilesAreErrorsAtTheIncludeLine) {
  std::vector<std::string> asked;
  const AsmOptions o = withFiles({{"a.s", "INCLUDE \"b.s\"\n"}, {"b.s", "DIG 1\n  INCLUDE \"a.s\"\n"}}, asked);
  AsmProgram p;
  std::vector<AsmError> errors;
  // The main source is named a.s, so the INCLUDE in b.s closes a loop with it. Assembly goes on
  // afterwards and still reports the missing gone.s.
  ASSERT_FALSE(assembleSource("a.s", "INCLUDE \"b.s\"\nINCLUDE \"gone.s\"\nEND\n", o, p, errors));
  ASSERT_EQ(errors.size(), 2u);
  EXPECT_EQ(errors[0].file, "b.s");
  EXPECT_EQ(errors[0].line, 2);
  // The column is that of the file name's opening quote: two blanks, INCLUDE and one more blank
  // come before it.
  EXPECT_EQ(errors[0].column, 11);
  EXPECT_EQ(errors[0].message, "INCLUDE loop: a.s is already being read");
  EXPECT_EQ(errors[1].file, "a.s");
  EXPECT_EQ(errors[1].message, "gone.s: No such file or directory");
}

TEST(AsmInclude, ReadingIsBoundedWhenFilesIncludeOthersManyTimes) {
  std::map<std::string, std::string> files;
  for (int k = 0; k < 12; ++k) {
    const std::string next = "INCLUDE \"f" + std::to_string(k + 1) + ".s\"\n";
    // Each file includes the next one twice, so the reads double at every level: 1 + 2 + 4 up to
    // 2048 for f11.s, 4095 in all. No file includes itself, so only the limit on the number of
    // INCLUDEs can stop this.
    files["f" + std::to_string(k) + ".s"] = k < 11 ? next + next : "DIG 1\n";
  }
  std::vector<std::string> asked;
  AsmProgram p;
  std::vector<AsmError> errors;
  ASSERT_FALSE(assembleSource("main.s", "INCLUDE \"f0.s\"\nEND\n", withFiles(files, asked), p, errors));
  EXPECT_EQ(errors.front().message, "more than 1000 INCLUDEs");
  // The reader is not called again once the limit is reached.
  EXPECT_EQ(asked.size(), 1000u);
}

TEST(AsmListing, SourceLinesWithAddressesCodesAndTheSymbolTables) {
  AsmProgram p;
  AsmError e;
  const std::string src =
      "; counts down\n"
      "N = 3\n"
      "        ORG 10\n"
      "start:  MOV #N,S1\n"
      ".loop:  SOBZ R00 done\n"
      "        BR .loop\n"
      "done:   TEXT \"HELLO\"\n"
      "        DS 2\n"
      "        END\n";
  ASSERT_TRUE(assemble(src, AsmOptions{false}, p, e)) << e.message;
  // SOBZ at 12 to done at 16 is 4 ahead, stored as 3, hence 0300; BR at 14 to 12 is 15 - 12 = 3
  // back. TEXT shows four codes per line and continues with its fifth at 16 + 4 = 20. DS moves the
  // address from 21 to 23 without showing its zeros. A local label is listed under the label above
  // it, and the constant N appears only in the table by name.
  EXPECT_EQ(assemblyListing(p),
            "    1                              ; counts down\n"
            "    2         = 3                  N = 3\n"
            "    3  00010                               ORG 10\n"
            "    4  00010  1301 0003            start:  MOV #N,S1\n"
            "    5  00012  1408 0300            .loop:  SOBZ R00 done\n"
            "    6  00014  1402 0003                    BR .loop\n"
            "    7  00016  0408 0405 0412 0412  done:   TEXT \"HELLO\"\n"
            "       00020  0415\n"
            "    8  00021                               DS 2\n"
            "    9  00023  0512                         END\n"
            "\n"
            "Symbols by name:\n"
            "  N                        = 3\n"
            "  done                     00016\n"
            "  start                    00010\n"
            "  start.loop               00012\n"
            "\n"
            "Labels by address:\n"
            "  start                    00010\n"
            "  start.loop               00012\n"
            "  done                     00016\n");
}

}  // namespace
