// The printer: file names, Home and End, letters and their bytes, full lines,
// failures, the size limit and the keys through the window procedure.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "case_names.h"
#include "channel_temp_dir.h"
#include "core/machine.h"
#include "core/vk.h"
#include "devices/printer.h"
#include "instructions/dispatch.h"
#include "test_support.h"
#include "frontend/front_end.h"
#include "frontend/window_procedure.h"

namespace {

// 14 blanks and the line end make 16 bytes, as does the line in kOn, so a file just made by Home
// holds 32 bytes.
const std::string kBlanks = "              \r\n";
const std::string kOn = "____tpu_on____\r\n";

// Each test gets its own directory and machine. m is a reference into t and so has to be declared
// after it.
class PrinterTest : public ::testing::Test {
 protected:
  ScopedTempDir dir;
  TestMachine t;
  Machine& m = t.m;

  // Reads the file that is current at the time of the call, so after End it is the new one.
  // printed() below fits only a file begun by Home, because a file begun by End has no "on" line
  // to skip.
  std::string fileText() { return readWholeFile(dir.path() / m.printer.fileName); }
  // The file after its first line and the "on" line of Home.
  std::string printed() { return fileText().substr(kBlanks.size() + kOn.size()); }
  // The printer takes a byte as two tetrads, so 65 goes out as 4 and 1. Results are dropped here;
  // tests that care about a refusal call printByte themselves.
  void print(const std::vector<int>& bytes) {
    for (int b : bytes) printByte(m, b / 16, b % 16);
  }
};

TEST(PrinterFileName, IsTheLocalTimeWithoutLeadingZeros) {
  EXPECT_EQ(printerFileName({9, 5, 7, 13, 12, 2026}, false), "9-5-7__13-12-2026.txt");
  EXPECT_EQ(printerFileName({23, 59, 0, 1, 2, 2027}, true), "23-59-0__1-2-2027.diz");
}

TEST_F(PrinterTest, HomeCreatesTheFileWithItsFirstLines) {
  printerHomeKey(m);
  EXPECT_EQ(m.printer.printerOn, 1);
  EXPECT_EQ(m.printer.printerActive, 1);
  EXPECT_EQ(m.printer.printerFileOpen, 1);
  EXPECT_EQ(m.printer.fileName, "12-34-56__14-12-2026.txt");
  EXPECT_EQ(fileText(), kBlanks + kOn);
  EXPECT_EQ(m.printer.printerBytes, 32u);
}

TEST_F(PrinterTest, ALetterThenLineFeedWritesTheLine) {
  printerHomeKey(m);
  // The letter waits in printLine until the line feed writes it with CR and LF, which takes the
  // count from 32 to 35. A line feed on an empty line writes the 14 blanks instead.
  print({65, 10});
  EXPECT_EQ(printed(), "A\r\n");
  EXPECT_EQ(m.printer.printerBytes, 35u);
  EXPECT_TRUE(m.printer.printLine.empty());
  print({10});
  EXPECT_EQ(printed(), "A\r\n" + kBlanks);
}

struct LetterCase {
  int printSmall;
  int printSmallMode;
  std::vector<int> bytes;
  std::string line;
};

std::string caseName(const LetterCase& c) { return "small_" + std::to_string(c.printSmall) + "_mode_" + std::to_string(c.printSmallMode) + "_" + c.line; }

class PrinterLetters : public PrinterTest, public ::testing::WithParamInterface<LetterCase> {};

TEST_P(PrinterLetters, WritesWindows1251Bytes) {
  const LetterCase& c = GetParam();
  // The second switch matters only while printSmall is 1: it then chooses between the top bit and
  // the shift codes for picking Cyrillic.
  m.printSmall = c.printSmall;
  m.printSmallMode = c.printSmallMode;
  printerHomeKey(m);
  print(c.bytes);
  print({10});
  EXPECT_EQ(printed(), c.line + "\r\n");
}

// Expected texts are Windows-1251 bytes, capitals from C0 and small letters from E0. With small
// letters off, 225 loses its top bit (225 - 128 = 97) and prints the same C0 as 97. With them on
// and mode 0, 97 is a Latin a, 225 gives C0 and 193 gives E0, while the shift code 14 is ignored.
INSTANTIATE_TEST_SUITE_P(
    Table, PrinterLetters,
    ::testing::Values(
        // Small letters off: 96..126 are capitals whatever the top bit.
        LetterCase{0, 1, {97}, "\xC0"}, LetterCase{0, 1, {225}, "\xC0"}, LetterCase{0, 1, {127}, "\x7F"},
        LetterCase{0, 1, {96, 98, 126}, "\xDE\xC1\xD7"}, LetterCase{0, 1, {65, 122}, "A\xC7"},
        // MHTI-128C: only the top bit selects Cyrillic.
        LetterCase{1, 0, {97}, "a"}, LetterCase{1, 0, {225}, "\xC0"}, LetterCase{1, 0, {193}, "\xE0"},
        LetterCase{1, 0, {255}, "\xDA"}, LetterCase{1, 0, {223}, "\xFA"}, LetterCase{1, 0, {14, 65}, "A"},
        LetterCase{1, 0, {176}, "0"},
        // Print-screen: SO (in force at start) selects Cyrillic, SI ends it.
        LetterCase{1, 1, {14, 65}, "\xE0"}, LetterCase{1, 1, {15, 65}, "A"},
        LetterCase{1, 1, {15, 65, 14, 97}, "A\xC0"},
        // Control codes other than the line feed change nothing.
        LetterCase{0, 1, {65, 7, 13, 66}, "AB"}), CaseName());

TEST_F(PrinterTest, ShiftOutSurvivesTheLine) {
  m.printSmall = 1;
  printerHomeKey(m);
  // Byte 15 adds no character, so the first line feed finds an empty line and writes blanks. Its
  // effect outlasts that line feed: 65 on the next line is still a Latin A.
  print({15, 10, 65, 10});
  EXPECT_EQ(printed(), kBlanks + "A\r\n");
  EXPECT_EQ(m.printer.printSoFlag, 0);
}

TEST_F(PrinterTest, AFullLineKeepsReplacingItsLastCharacter) {
  printerHomeKey(m);
  // The line stops growing at 252 characters, and from there each new one overwrites the last. B
  // therefore replaces an A, and it is lost again when the line feed cuts the line to 251.
  for (int i = 0; i < 300; ++i) print({65});
  print({66});
  ASSERT_EQ(m.printer.printLine.size(), 252u);
  EXPECT_EQ(m.printer.printLine.back(), 'B');
  // The line feed first cuts the line to 251 characters.
  print({10});
  EXPECT_EQ(printed(), std::string(251, 'A') + "\r\n");
}

TEST_F(PrinterTest, PrintingOffReportsFailureAndClearsTheInterrupt) {
  // Both flags are set by hand while the printer is off. The refused byte must clear them, still
  // leave 224 as the device code, and create no file.
  m.printer.printerActive = 1;
  m.printer.printerEndArmed = 1;
  EXPECT_FALSE(printByte(m, 4, 1));
  EXPECT_EQ(m.printer.printerActive, 0);
  EXPECT_EQ(m.printer.printerEndArmed, 0);
  EXPECT_EQ(m.ins.deviceCode, 224);
  EXPECT_TRUE(std::filesystem::is_empty(dir.path()));
}

TEST_F(PrinterTest, PrintImmediateGoesOnWhateverTheResult) {
  // PRINT # 4 1 at 100, twice: printer off, then on.
  m.memB[100] = 14, m.memA[100] = 6, m.memB[101] = 4, m.memA[101] = 1;
  // The instruction takes two cells, so PC ends at 102 both times: a refused byte causes no jump.
  // Only the second run leaves an A in the line.
  m.PC = 100;
  fetchInstruction(m);
  dispatch(m);
  EXPECT_EQ(m.PC, 102);
  printerHomeKey(m);
  m.PC = 100;
  fetchInstruction(m);
  dispatch(m);
  EXPECT_EQ(m.PC, 102);
  EXPECT_EQ(m.printer.printLine, "A");
}

TEST_F(PrinterTest, SizeLimitClosesTheFileAndSwitchesOff) {
  printerHomeKey(m);
  // The count is set by hand, just above 100000000, to avoid writing that much. The next byte is
  // refused, the file is closed without it and the count goes back to 0.
  m.printer.printerBytes = 100000001;
  EXPECT_FALSE(printByte(m, 4, 1));
  EXPECT_EQ(m.printer.printerFileOpen, 0);
  EXPECT_EQ(m.printer.printerOn, 0);
  EXPECT_EQ(m.printer.printerActive, 0);
  EXPECT_EQ(m.printer.printerBytes, 0u);
  EXPECT_FALSE(printByte(m, 4, 1));
  m.printer.printerBytes = 0;
  EXPECT_EQ(fileText(), kBlanks + kOn);
}

TEST_F(PrinterTest, HomeWhileOnFeedsABlankLine) {
  printerHomeKey(m);
  // With a file open, a second Home feeds a line and leaves the printer on; it switches off only
  // when no file could be created.
  printerHomeKey(m);
  EXPECT_EQ(printed(), kBlanks);
  EXPECT_EQ(m.printer.printerOn, 1);
}

TEST_F(PrinterTest, EndOnceStartsANewFileEndTwiceSwitchesOff) {
  printerHomeKey(m);
  print({65, 10});
  std::string first = m.printer.fileName;
  // The clock moves on one second, so that the new file gets a name of its own and no number is
  // added.
  t.host.time.second = 57;
  printerEndKey(m);
  EXPECT_EQ(m.printer.printerEndArmed, 1);
  EXPECT_EQ(m.printer.fileName, "12-34-57__14-12-2026.txt");
  EXPECT_EQ(readWholeFile(dir.path() / first), kBlanks + kOn + "A\r\n");
  // Without this byte the next End would count as the second in a row and switch off. Now it takes
  // two more: the first starts another file, the second writes the "off" line into it and closes
  // it.
  print({66, 10});
  EXPECT_EQ(m.printer.printerEndArmed, 0);  // a byte printed disarms End
  printerEndKey(m);
  printerEndKey(m);
  EXPECT_EQ(m.printer.printerOn, 0);
  EXPECT_EQ(m.printer.printerFileOpen, 0);
  EXPECT_EQ(m.printer.printerEndArmed, 0);
  EXPECT_EQ(fileText(), kBlanks + "____tpu_off___\r\n");
  printerEndKey(m);  // printer off: nothing
  EXPECT_EQ(m.printer.printerFileOpen, 0);
}

TEST_F(PrinterTest, NewFileInTheSameSecondKeepsTheOldOne) {
  printerHomeKey(m);
  print({65, 10});
  const std::string first = m.printer.fileName;
  // The clock stands still, so the name would be the same. The new file gets _2 and the next one
  // _3, and the finished file keeps its text.
  printerEndKey(m);  // same local time: the name is taken
  EXPECT_EQ(m.printer.fileName, "12-34-56__14-12-2026_2.txt");
  EXPECT_EQ(readWholeFile(dir.path() / first), kBlanks + kOn + "A\r\n");
  EXPECT_EQ(fileText(), kBlanks);
  // Disarmed by hand, because a second End in a row would switch the printer off and not start a
  // third file.
  m.printer.printerEndArmed = 0;
  printerEndKey(m);
  EXPECT_EQ(m.printer.fileName, "12-34-56__14-12-2026_3.txt");
}

TEST_F(PrinterTest, KeysThroughTheWindowProcedure) {
  // Home and End act when the key is released. The file checked at the end is the one the first
  // End began, hence no "on" line in it.
  onKeyUp(m, VK_HOME);
  ASSERT_EQ(m.printer.printerOn, 1);
  onKeyUp(m, VK_END);
  EXPECT_EQ(m.printer.printerEndArmed, 1);
  onKeyUp(m, VK_END);
  EXPECT_EQ(m.printer.printerOn, 0);
  EXPECT_EQ(fileText(), kBlanks + "____tpu_off___\r\n");
}

TEST_F(PrinterTest, FileThatCannotBeCreatedIsReportedAndHomeSwitchesOff) {
  // The current directory is gone: no file can be created in it.
  const auto gone = dir.path() / "gone";
  std::filesystem::create_directory(gone);
  // The process moves into the directory and then removes it, so creating a file in the current
  // directory fails whatever the user's rights.
  std::filesystem::current_path(gone);
  std::filesystem::remove(gone);
  printerHomeKey(m);
  ASSERT_EQ(t.host.boxes.size(), 1u);
  EXPECT_EQ(t.host.boxes[0].text, "Txt-file not created");
  EXPECT_EQ(t.host.boxes[0].caption, "Error");
  EXPECT_EQ(t.host.boxes[0].icon, Icon::Exclamation);
  // The failed Home leaves the printer switched on but without a file, and bytes are refused in
  // that state. The next Home finds no file and switches off, with no second attempt.
  EXPECT_EQ(m.printer.printerOn, 1);
  EXPECT_EQ(m.printer.printerFileOpen, 0);
  EXPECT_FALSE(printByte(m, 4, 1));
  printerHomeKey(m);
  EXPECT_EQ(m.printer.printerOn, 0);
  EXPECT_EQ(m.printer.printerActive, 0);
}

TEST_F(PrinterTest, ResetSwitchesThePrinterOff) {
  printerHomeKey(m);
  // The answer has to be queued before the question is put. Unlike End pressed twice, the reset
  // closes the file without writing an "off" line.
  t.host.answers.push_back(Answer::Yes);
  resetQuestion(m);
  EXPECT_EQ(m.printer.printerOn, 0);
  EXPECT_EQ(m.printer.printerFileOpen, 0);
  EXPECT_EQ(fileText(), kBlanks + kOn);
}

TEST_F(PrinterTest, FileDecodesAsWindows1251) {
  printerHomeKey(m);
  // "ПРИВЕТ" in KOI-7 N2 capitals, a blank, "Mir" in Latin letters.
  print({112, 114, 105, 119, 101, 116, 32, 77, 105 - 32, 114 - 32, 10});
  std::string out = (dir.path() / "decoded.txt").string();
  // iconv decodes the file independently of the printer's own letter table. The paths stand in
  // quotes for the shell, and a system without iconv fails at the check of the exit status.
  std::string cmd = "iconv -f CP1251 -t UTF-8 '" + (dir.path() / m.printer.fileName).string() + "' > '" + out + "'";
  ASSERT_EQ(std::system(cmd.c_str()), 0);
  EXPECT_EQ(readWholeFile(out), kBlanks + kOn + "ПРИВЕТ MIR\r\n");
}

}  // namespace
