// Sources the assembler refuses: each error names the line and column and
// says what is wrong; the command line tool then exits with 1 and writes
// nothing.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "asm/assembler.h"
#include "case_names.h"
#include "channel_temp_dir.h"
#include "runner_support.h"

namespace {

// Feeds the assembler sources it must refuse, and some it must accept, first through library calls
// and then through the command line tool. Each row of the table becomes one test that assembles
// the row's source and compares the position and message of the error. The single tests after it
// look at the list of collected errors, the last cells a program may use, and the bytes produced.
// The tool tests run the built program through a shell in a temporary directory and compare exit
// status, output and the files left there. The overlong and the binary source serve both the table
// and the tool tests.
struct BadSource {
  const char* name;
  std::string source;
  // Both count from 1, and the column points at the part that is wrong, not at the start of the
  // line: in "DIG 10" the operand stands at column 5. For an unclosed string it is one past the
  // last character, 10 after the nine characters of TEXT "ABC.
  int line, column;
  const char* message;
};

// The semicolon turns all the x's into a comment, so length is the only thing wrong: 7 + 10000
// characters, reported at column 1001, the first one past the limit.
const std::string kLongLine = "DIG 1 ;" + std::string(10000, 'x');
// The literal is split after \x7f because the E that follows is a hex digit and would be read into
// the escape. The length 10 keeps the three zero bytes, where a plain C string would end at the
// first.
const std::string kBinary = std::string("\x7f" "ELF\x02\x01\x01\0\0\0", 10) + "\x03\0>\0";

// Branch distances count from the branch's address + 1: BR at 1000 to 412 is 1001 - 412 = 589
// back, and BR at 0 to 300 is 299 ahead, both over 255. In EarlyEnd, BYTE 0512 gives tetrads 5 and
// 12, which is 0x5C, the code of END, so data alone can end a record. In OrgGoesBack the one byte
// of DIG at 100 makes 101 the next address, and ORG 50 lies behind it.
const BadSource kBadSources[] = {
    {"UnknownMnemonic", "DIG 1\n  FOO 1\nEND\n", 2, 3, "unknown mnemonic FOO"},
    {"RegisterOutOfRange", "MOV R16,R01\nEND\n", 1, 6, "operand out of range 0..15"},
    {"DigitOutOfRange", "DIG 10\nEND\n", 1, 5, "operand out of range 0..9"},
    {"TetradOfFourDigitsOutOfRange", "JMM 0017\nEND\n", 1, 5, "operand out of range 0..15"},
    {"JsmLabelNumberOutOfRange", "JSM 64\nEND\n", 1, 5, "operand out of range 0..63"},
    {"BranchBackOutOfReach", "ORG 1000\nBR 00412\nEND\n", 2, 4,
     "branch target 00412 out of reach of BR (at most 255 back)"},
    {"BranchAheadOutOfReach", "BR far\nORG 300\nfar: END\n", 1, 4,
     "branch target 00300 out of reach of BR (at most 255 ahead)"},
    {"SkipOutOfReach", "SOBZ R03 00040\nEND\n", 1, 10, "branch target 00040 out of reach of SOBZ (2 to 16 ahead)"},
    {"FixedTargetDiffers", "BGE Y,X 00009\nEND\n", 1, 9, "branch target 00009 does not fit BGE: it always leads to 00003"},
    {"UndefinedLabel", "loop: DIG 1\nBR lop\nEND\n", 2, 4, "undefined label lop"},
    {"UndefinedLabelNumber", "JMM nowhere\nEND\n", 1, 5, "undefined label nowhere"},
    {"LabelNumberNotAtMark", "here: DIG 1\nJMM here\nEND\n", 2, 5,
     "label here is not at a MARK with a number (a label number is expected here)"},
    {"DuplicateLabel", "a: DIG 1\n\n  a: DIG 2\nEND\n", 3, 3, "duplicate label a (first defined on line 1)"},
    {"OperandsDoNotFit", "SOBZ R03\nEND\n", 1, 1, "operands do not fit SOBZ; written SOBZ Raa ttttt"},
    {"NumberExpected", "MOV Rx,R01\nEND\n", 1, 6, "undefined label x"},
    {"LongLine", kLongLine + "\nEND\n", 1, 1001, "line longer than 1000 characters"},
    {"BinaryFile", kBinary, 1, 1, "not a text line (byte 0x7F)"},
    {"BadUtf8", "TEXT \"A\xC3\"\nEND\n", 1, 8, "not a text line (byte 0xC3)"},
    {"StringNotClosed", "TEXT \"ABC\nEND\n", 1, 10, "string not closed"},
    {"LowerCaseLatinInText", "TEXT \"Ab\"\nEND\n", 1, 8, "character b has no KOI-7 code"},
    {"ByteOutOfRange", "BYTE 1, 256\nEND\n", 1, 9, "operand out of range 0..255"},
    {"ByteTetradOutOfRange", "BYTE 0516\nEND\n", 1, 6, "operand out of range 0..15"},
    {"OrgGoesBack", "ORG 100\nDIG 1\nORG 50\nEND\n", 3, 5, "ORG 00050 goes back (the next byte is at 00101)"},
    {"NoEnd", "DIG 1\nDIG 2\n", 2, 1, "the program does not end with END (LOADP loads a record up to its END)"},
    {"EarlyEnd", "DIG 1\nBYTE 0512\nDIG 2\nEND\n", 2, 1,
     "an END at 00001 ends the program record there: LOADP would load no further"},
    {"EndAlone", "  ORG 5\n  END\n", 2, 1,
     "a program of END alone cannot be loaded: LOADP needs a record of at least two codes"},
    {"NothingPlaced", "; nothing\nORG 7\n", 1, 1, "the source places no byte: there is nothing to write"},
    {"PastProgramArea", "ORG 32511\nDIG 1\nDIG 2\n", 3, 1, "program passes the end of the program area (32511)"},
    {"OrgInSystemArea", "ORG 32512\nEND\n", 1, 5, "address out of range 0..32511"},
    {"EndInTheLastCell", "ORG 32510\nDIG 1\nEND\n", 3, 1,
     "an END at 32511 is past the program area for an END (00000-32510): the machine would find no END"},
    // An ORG or DS whose value needs a name defined below: that error comes
    // first, before what the unknown addresses would make of earlier lines.
    {"OrgOfAConstantDefinedBelow", "N = 8 / K\n ORG N\nK = later\nlater: DIG 1\n END\n", 2, 6,
     "constant N: K is not defined above this line (ORG and DS need values known here)"},
    {"OrgOfAConstantCycle", "A = B + 1\nB = A\n ORG A\n DIG 1\n END\n", 3, 6, "constant A is defined by itself"},
    {"DsOfAConstantDefinedBelow", "N = 8 / K\n DS N\nK = later\nlater: DIG 1\n END\n", 2, 5,
     "constant N: K is not defined above this line (ORG and DS need values known here)"},
};

class AsmBadSource : public ::testing::TestWithParam<BadSource> {};

TEST_P(AsmBadSource, GivesItsPositionAndMessage) {
  const BadSource& b = GetParam();
  AsmProgram p;
  AsmError e;
  // ASSERT ends the test if the source assembles, because the fields of e mean something only
  // after a failure.
  ASSERT_FALSE(assemble(b.source, AsmOptions{}, p, e));
  EXPECT_EQ(e.line, b.line);
  EXPECT_EQ(e.column, b.column);
  EXPECT_EQ(e.message, b.message);
}

INSTANTIATE_TEST_SUITE_P(Table, AsmBadSource, ::testing::ValuesIn(kBadSources), CaseName());

// After an ORG without a value only what does not hang on addresses is
// reported: no spurious error of the unknown layout on any line.
TEST(AsmSource, UnresolvedOrgLeavesOnlyErrorsThatDoNotHangOnAddresses) {
  AsmProgram p;
  std::vector<AsmError> errors;
  ASSERT_FALSE(assembleSource("s.s", "N = 8 / K\n ORG N\n FOO\nK = later\nBR 00412\nlater: DIG 1\n END\n",
                              AsmOptions{}, p, errors));
  // ASSERT, not EXPECT: the lines below index the vector and must not run on a shorter one.
  ASSERT_EQ(errors.size(), 2u);
  EXPECT_EQ(errors[0].line, 2);
  EXPECT_EQ(errors[0].message, "constant N: K is not defined above this line (ORG and DS need values known here)");
  EXPECT_EQ(errors[1].line, 3);
  EXPECT_EQ(errors[1].message, "unknown mnemonic FOO");
}

// The program area ends with cell 32511, the last cell below the system area;
// the program walk looks for an END up to 32510, so a program's END may stand
// there at the latest, and LOAD-R blocks, which need no END, fill 32511.
TEST(AsmSource, ProgramMayEndInTheLastCellOfTheProgramArea) {
  AsmProgram p;
  AsmError e;
  ASSERT_TRUE(assemble("ORG 32509\nDIG 1\nEND\n", AsmOptions{}, p, e)) << e.message;
  EXPECT_EQ(p.origin, 32509);
  // 0x71 is DIG 1 at 32509 and 0x5C is END at 32510, the highest cell an END may take here.
  EXPECT_EQ(p.bytes, (std::vector<uint8_t>{0x71, 0x5C}));
  AsmOptions blocks;
  // Without this demand the same two bytes may stand one cell higher, with END at 32511. The table
  // row EndInTheLastCell has the same source refused under the default options.
  blocks.requireEnd = false;
  ASSERT_TRUE(assemble("ORG 32510\nDIG 1\nEND\n", blocks, p, e)) << e.message;
  EXPECT_EQ(p.bytes, (std::vector<uint8_t>{0x71, 0x5C}));
}

TEST(AsmSource, LabelsCommentsNumbersAndBlanksAreRead) {
  const std::string src =
      "; a comment line\n"
      "        ORG 0x10        ; start at 16\n"
      "start:\n"
      "loop:   sobz r3 done    ; lower case and a label target\n"
      "        BR loop\n"
      "done:   MOV #65 , S10   ; a byte in decimal, blanks around the comma\n"
      "        JSM sub\n"
      "sub:    MARK 0x21\n"
      "        BBIS 3,@R02\n"
      "        TEXT \"HI;\\\" ЖА\"\n"
      "        END\n";
  AsmProgram p;
  AsmError e;
  ASSERT_TRUE(assemble(src, AsmOptions{}, p, e)) << e.line << ":" << e.column << " " << e.message;
  EXPECT_EQ(p.origin, 16);
  // Addresses behind these bytes: SOBZ 16, BR 18, MOV 20 (done), JSM 22, MARK 23, BBIS 25, TEXT
  // 27. JSM is a single byte holding the label number itself, so MARK 0x21 makes it 0x21. In the
  // TEXT the semicolon starts no comment and the escaped quote does not close the string.
  const std::vector<uint8_t> expected = {
      0xE8, 0x33,  // SOBZ R03 00020: skip distance 3 + 1 from 16
      0xE2, 0x03,  // BR 00016: back 3 from 18 + 1
      0xDA, 0x41,  // MOV #0401,S10
      0x21,        // JSM 0201: label number 33
      0x48, 0x21,  // MARK 0201
      0xEF, 0xB2,  // BBIS 3,@R02: B2 = 8 + 3
      'H', 'I', ';', '"', ' ', 118, 97,  // Ж and А in KOI-7
      0x5C};
  EXPECT_EQ(p.bytes, expected);
  ASSERT_EQ(p.statements.size(), 8u);
  EXPECT_EQ(p.statements[0].line, 4);
  EXPECT_EQ(p.statements[0].address, 16);
  EXPECT_FALSE(p.statements[6].instruction);  // the TEXT
}

TEST(AsmSource, AddressBytesAndLabelNumbersOfLabels) {
  AsmProgram p;
  AsmError e;
  const std::string src =
      "ORG 0x1234\n"
      "MOV #>data,S4\n"   // high byte of data, 0x123C
      "MOV #<data,S5\n"   // low byte
      "JMM mark\n"
      "mark: MARK 0102\n"  // label number 0x12 in the listing's tetrads
      "data: END\n";
  ASSERT_TRUE(assemble(src, AsmOptions{}, p, e)) << e.line << ":" << e.column << " " << e.message;
  // Three two-byte instructions and the MARK put data at 0x1234 + 8 = 0x123C, hence 0x12 and 0x3C.
  // JMM takes the number of the MARK its label stands at, 0x12, and not the label's address
  // 0x123A.
  const std::vector<uint8_t> expected = {0xD4, 0x12, 0xD5, 0x3C, 0x47, 0x12, 0x48, 0x12, 0x5C};
  EXPECT_EQ(p.bytes, expected);
}

TEST(AsmSource, LoadrBlocksNeedNoEnd) {
  AsmProgram p;
  AsmError e;
  // The false is positional: it fills the first member of AsmOptions and here lifts the demand for
  // an END, so reordering those members would change this test. The row NoEnd shows the refusal
  // under the default options.
  EXPECT_TRUE(assemble("BYTE 1, 2, 3\n", AsmOptions{false}, p, e)) << e.message;
  EXPECT_EQ(p.bytes.size(), 3u);
}

// The command line tool: the message with the file name, exit 1, no tape.
std::string asmCommand(const std::string& args) { return std::string(D328_ASM) + " " + args + " 2>&1"; }

// Runs the tool in the current directory and collects its output. Standard error is merged into
// the same pipe, so r.out holds messages and normal output alike. The arguments reach the shell
// unquoted.
RunnerResult runAsm(const std::string& args) {
  RunnerResult r;
  FILE* p = popen(asmCommand(args).c_str(), "r");
  if (!p) return r;
  char buf[4096];
  size_t n;
  while ((n = fread(buf, 1, sizeof buf, p)) > 0) r.out.append(buf, n);
  // pclose waits for the process and returns a wait status, from which the exit code must be
  // extracted. An end by signal becomes -1, which no test expects.
  const int st = pclose(p);
  r.status = WIFEXITED(st) ? WEXITSTATUS(st) : -1;
  return r;
}

void writeFile(const std::string& path, const std::string& text) {
  // Binary mode keeps bytes and line ends as given. The temporary stream closes at the end of this
  // statement, so the file is complete before the tool reads it.
  std::ofstream(path, std::ios::binary) << text;
}

TEST(AsmTool, ErrorNamesFileLineAndColumnAndWritesNothing) {
  ScopedTempDir dir;
  writeFile("bad.s", "ORG 1000\nBR 00412\nEND\n");
  writeFile("old.txt", "kept");
  RunnerResult r = runAsm("bad.s --listing bad.diz");
  EXPECT_EQ(r.status, 1);
  // The caret line has three blanks, which puts the caret under column 4, where the operand
  // starts.
  EXPECT_EQ(r.out,
            "bad.s:2:4: error: branch target 00412 out of reach of BR (at most 255 back)\n"
            "BR 00412\n"
            "   ^\n");
  EXPECT_FALSE(std::filesystem::exists("bad.txt"));
  EXPECT_FALSE(std::filesystem::exists("bad.diz"));
  // An output file that already exists must survive a failed run with its old content.
  r = runAsm("bad.s -o old.txt");
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(readWholeFile("old.txt"), "kept");
  // The two entries are bad.s and old.txt, so anything else the tool left behind fails the count.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator("."), std::filesystem::directory_iterator()), 2)
      << "no temporary file is left";
}

TEST(AsmTool, BinaryAndOverlongSourcesExitWithOne) {
  ScopedTempDir dir;
  writeFile("bin.s", kBinary);
  writeFile("long.s", kLongLine + "\nEND\n");
  RunnerResult r = runAsm("bin.s");
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.out, "bin.s:1:1: error: not a text line (byte 0x7F)\n") << "a binary line is not shown";
  r = runAsm("long.s");
  EXPECT_EQ(r.status, 1);
  // The whole output is compared, so the overlong line must not be echoed either.
  EXPECT_EQ(r.out, "long.s:1:1001: error: line longer than 1000 characters\n");
  EXPECT_FALSE(std::filesystem::exists("bin.txt"));
  EXPECT_FALSE(std::filesystem::exists("long.txt"));
}

TEST(AsmTool, WritesTheRecordTheBlocksAndTheListing) {
  ScopedTempDir dir;
  writeFile("p.s", "ORG 100\nDIG 7\nloop: BR loop\nEND\n");
  RunnerResult r = runAsm("p.s --listing p.diz");
  ASSERT_EQ(r.status, 0) << r.out;
  // Each code is printed as 100 times its high tetrad plus its low one: 0x5C is 5 and 12, giving
  // 512. BR at 101 to itself is 102 - 101 = 1 back, the line "  1 ".
  EXPECT_EQ(readWholeFile("p.txt"), "       \n       \n  707 \n  1402 \n  1 \n  512 \n       \n       \n");
  EXPECT_EQ(readWholeFile("p.diz"),
            "    1  00100                       ORG 100\n"
            "    2  00100  0707                 DIG 7\n"
            "    3  00101  1402 0001            loop: BR loop\n"
            "    4  00103  0512                 END\n"
            "\n"
            "Symbols by name:\n"
            "  loop                     00101\n"
            "\n"
            "Labels by address:\n"
            "  loop                     00101\n");
  r = runAsm("p.s -o blocks.txt --loadr");
  ASSERT_EQ(r.status, 0) << r.out;
  const std::string blocks = readWholeFile("blocks.txt");
  // rfind with position 0 can match only at the start, so this is a prefix test.
  EXPECT_EQ(blocks.rfind("_______________\n  707 \n  1402 \n  1 \n  512 \n  0 \n", 0), 0u);
  // 16 is the line of 15 underscores with its line end, 27 the four code lines (7 + 8 + 5 + 7).
  // Four codes and 252 zeros make a block of 256.
  EXPECT_EQ(blocks.size(), 16u + 27 + 252 * 5 + 16u);  // 252 lines "  0 \n" fill the block
}

TEST(AsmTool, EveryErrorWithItsLineAndACaretUnderTheColumn) {
  ScopedTempDir dir;
  writeFile("m.s", "\tFOO 1\nЖ: DIG 12\nEND\n");
  RunnerResult r = runAsm("m.s");
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.out,
            "m.s:1:2: error: unknown mnemonic FOO\n"
            "\tFOO 1\n"
            "\t^\n"
            "m.s:2:1: error: unknown mnemonic Ж:\n"
            "Ж: DIG 12\n"
            "^\n");
  EXPECT_FALSE(std::filesystem::exists("m.txt"));
}

TEST(AsmTool, TapeToStandardOutputVersionAndTheSystemsReason) {
  ScopedTempDir dir;
  // The split keeps the D of DIG, a hex digit, out of the escape before it.
  writeFile("p.s", "\xEF\xBB\xBF" "DIG 1\nEND\n");
  RunnerResult r = runAsm("p.s -o -");
  EXPECT_EQ(r.status, 0) << r.out;
  EXPECT_EQ(r.out, "       \n       \n  701 \n  512 \n       \n       \n") << "a byte-order mark is no statement";
  EXPECT_FALSE(std::filesystem::exists("-"));
  r = runAsm("--version");
  EXPECT_EQ(r.status, 0);
  // Only the prefix is compared, so the version may change without breaking the test.
  EXPECT_EQ(r.out.rfind("d328-asm ", 0), 0u) << r.out;
  r = runAsm("missing.s");
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.out, "missing.s: error: cannot read the source: No such file or directory\n");
}

TEST(AsmTool, UsageErrorsExitWithTwo) {
  ScopedTempDir dir;
  writeFile("p.txt", "END\n");
  EXPECT_EQ(runAsm("").status, 2);
  EXPECT_EQ(runAsm("p.s --bogus").status, 2);
  // The tape's default name is the source's name with .txt, here the source itself, so the run is
  // refused as a usage error.
  EXPECT_EQ(runAsm("p.txt").status, 2) << "the tape would overwrite the source";
  // A source that cannot be read is a failure of the run, status 1, not of the command line.
  EXPECT_EQ(runAsm("missing.s").status, 1);
}

}  // namespace
