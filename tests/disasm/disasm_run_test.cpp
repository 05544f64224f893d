// runDisassembler: the choice of tape or memory, the refusals, the listing
// file and the printer file.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "channel_temp_dir.h"
#include "case_names.h"
#include "core/text.h"
#include "devices/printer.h"
#include "disasm/disassembler.h"
#include "tape_test_support.h"

using ::testing::HasSubstr;

namespace {

// Drives runDisassembler from the choice question to the end on a scripted host and checks what it
// leaves behind: message boxes, files in the current directory, printer state and tape position. A
// test prepares memory, registers or a tape, and DisasmMachine::run then queues the answer that
// picks the source, Yes for the tape and No for memory. Finished runs are judged by the bytes of
// the listing. Refused runs must give their reason in a box and write no file.
const char* const kChoice = " Disassemble codes from file or from memory ? ";
const char* const kNothingDone = " Disassembler:  nothing done. ";
const char* const kInfo = "Disassembler, info: ";
// Local time of the scripted host: 12:34:56 on 14.12.2026.
const char* const kListingFile = "12-34-56__14-12-2026.diz";
const std::string kRule(40, '_');

// A machine whose printer files land in a fresh current directory.
struct DisasmMachine : TapeMachine {
  ScopedTempDir cwd;

  // The answer must be queued before the call, because the choice box is shown and answered inside
  // runDisassembler.
  void run(Answer source) {
    host.answers.push_back(source);
    runDisassembler(m);
  }
  // Directory order is unspecified, so comparing the result with a list works only while at most
  // one file is expected. Tape files have to lie outside this directory, or the tests that expect
  // no files would fail.
  std::vector<std::string> filesWritten() const {
    std::vector<std::string> names;
    for (auto& e : std::filesystem::directory_iterator(cwd.path()))
      names.push_back(e.path().filename().string());
    return names;
  }
  std::string listing() const { return readWholeFile(cwd.path() / kListingFile); }
};

// Counts line feeds, so a CR LF pair counts once and a last line without an ending is not counted.
int countLines(const std::string& s) {
  int n = 0;
  for (char c : s) n += c == '\n';
  return n;
}

TEST(DisasmRun, MemoryAfterResetGivesTheWholeListingFile) {
  DisasmMachine t;
  t.run(Answer::No);
  ASSERT_EQ(t.filesWritten(), std::vector<std::string>{kListingFile});
  std::string text = t.listing();
  // Expected start of a memory listing: the blank-filled line that opens a printer file, then the
  // rule and the segment line in place of the tape's path.
  std::string head = "              \r\n" + kRule +
                     "\r\n Segments: 12, 13, 14, 15,  BP = 0,  BD = 1024,  SP = 32000\r\n\r\n";
  ASSERT_EQ(text.substr(0, head.size()), head);
  EXPECT_EQ(text.substr(head.size(), 34), "00000  .. 1515 1515  OUTARV 1515  ");
  std::string tail = "32512  .. 1515 1515  OUTARV 1515  \r\n\r\n" + kRule + "\r\n\r\n";
  ASSERT_GE(text.size(), tail.size());
  EXPECT_EQ(text.substr(text.size() - tail.size()), tail);
  // One blank-filled line, three lines of heading (rule, segments, empty), the body and three
  // closing lines. The body has one line for each even address from 0 to 32512, which is 32512 / 2
  // + 1 = 16257.
  EXPECT_EQ(countLines(text), 1 + 3 + 16257 + 3);
  // The counter includes the CR and LF of each line and keeps its total after the file is closed.
  EXPECT_EQ(t.m.printer.printerBytes, text.size());

  EXPECT_EQ(t.m.printer.printerFileOpen, 0);
  EXPECT_EQ(t.m.listingMode, 0);
  EXPECT_EQ(t.host.captions(), (std::vector<std::string>{kChoice, kInfo}));
  EXPECT_EQ(t.host.boxes[0].text, " YES - disassemble txt-file,  NO - disasemble memory ");
  EXPECT_EQ(t.host.boxes[0].buttons, Buttons::YesNo);
  EXPECT_EQ(t.host.boxes[0].icon, Icon::Question);
  EXPECT_EQ(t.host.boxes[1].text, " Done. ");
  EXPECT_EQ(t.host.boxes[1].buttons, Buttons::Ok);
}

TEST(DisasmRun, MemoryListingStartsAtPcAndNeverChangesMemory) {
  DisasmMachine t;
  // Cell 0 gets a real instruction below PC: a listing that ignored PC would show it as a line for
  // 00000.
  t.setCell(0, 601);
  t.setCell(10, 510);
  t.setCell(11, 512);
  t.m.PC = 10;
  t.m.P2 = 3;
  t.run(Answer::No);
  std::string text = t.listing();
  EXPECT_THAT(text, HasSubstr(" Segments: 12, 13, 03, 15,  BP"));
  // Code 510 has the digits 5 and 10, so its character is 5 * 16 + 10 = 90, 'Z', and its branch
  // target is 10 + 3 = 13. The END at 11 is listed like any other instruction.
  std::string first = "\r\n\r\n00010  Z. 0510       BPER 00013\r\n00011  \\. 0512       END \r\n";
  EXPECT_THAT(text, HasSubstr(first));
  EXPECT_EQ(text.find("00000  "), std::string::npos);
  EXPECT_EQ(t.cell(0), 601);
  EXPECT_EQ(t.cell(11), 512);
}

struct Refusal {
  // The name goes to openTapeWith and is part of the case: "prog.Txt" is refused as not txt, so
  // the capital in the extension matters.
  const char* content;  // tape text; nullptr: no tape open
  const char* name;
  const char* text;
};

class DisasmRefusalTest : public ::testing::TestWithParam<Refusal> {};

TEST_P(DisasmRefusalTest, WritesNothingAndSaysWhy) {
  const Refusal& c = GetParam();
  DisasmMachine t;
  if (c.content) t.openTapeWith(c.content, c.name);
  // Drops the boxes recorded while the tape was opened, so that the choice is box 0 and the
  // refusal box 1.
  t.host.boxes.clear();
  t.run(Answer::Yes);
  ASSERT_EQ(t.host.captions(), (std::vector<std::string>{kChoice, kNothingDone}));
  EXPECT_EQ(t.host.boxes[1].text, c.text);
  EXPECT_EQ(t.host.boxes[1].icon, Icon::Exclamation);
  EXPECT_EQ(t.host.boxes[1].buttons, Buttons::Ok);
  EXPECT_TRUE(t.filesWritten().empty());
  EXPECT_EQ(t.m.listingMode, 0);
  EXPECT_EQ(t.m.printer.printerFileOpen, 0);
}

// Refusal keeps just the pointer from c_str(), so this string needs static lifetime and must not
// be changed while the cases are in use.
const std::string kTwoBlocks = blockText([](int i) { return i % 16; }) + blockText([](int) { return 5; }) +
                               recordText({601, 512});

// A code is 100 * high + low with both digits from 0 to 15. That makes 1516 and 720 invalid
// through their low parts, 16 and 20, although 720 is smaller than the largest code, 1515.
INSTANTIATE_TEST_SUITE_P(
    DisasmRun, DisasmRefusalTest,
    ::testing::Values(
        Refusal{nullptr, "", " From which file?  Open txt-file with program! "},
        Refusal{"  601 \n  512 \n", "prog.Txt", "  Unsupported  file format:  not  txt."},
        Refusal{" 5\n", "short.txt", "  Unsupported  file format:  not  enough  data."},
        Refusal{kTwoBlocks.c_str(), "blocks.txt", "  Unsupported  file format:  256-bytes-blocks  found."},
        Refusal{"  601   602 \n  512 \n", "oneline.txt", "  Unsupported  file format:  valid  data  not  found.  "},
        Refusal{"  601 \n  602 \n  1516 \n  512 \n", "bad.txt", " Invalid code found in file:  code = 1516  "},
        Refusal{"  601 \n  602 \n  -3 \n  512 \n", "neg.txt", " Invalid code found in file:  code = -3  "},
        Refusal{"  601 \n  602 \n  720 \n  512 \n", "low.txt", " Invalid code found in file:  code = 720  "}), CaseName());

// The reading stops at the invalid code: dwC stays in front of it.
TEST(DisasmRun, InvalidCodeLeavesTheTapeWhereReadingStopped) {
  DisasmMachine t;
  t.openTapeWith("  601 \n  602 \n  1600 \n  512 \n");
  t.run(Answer::Yes);
  EXPECT_EQ(t.host.boxes.back().text, " Invalid code found in file:  code = 1600  ");
  // Each line of the tape text has seven characters: 7 for the first line plus 6 for "  602 "
  // gives 13, with the line feed still unread.
  EXPECT_EQ(t.m.tape.dwC, 13);  // just after 602, in front of the invalid code
  EXPECT_TRUE(t.filesWritten().empty());
}

TEST(DisasmRun, OneProgramRecordIsListedFromZeroToItsEnd) {
  DisasmMachine t;
  // The 512 after 1401 is its second byte, not an END; the next one is.
  std::string path = t.openTapeWith(recordText({301, 1401, 512, 601, 512, 700}));
  // A position in the middle of the file must not matter: the record is still read from its start,
  // and the tape is left open at 0 afterwards.
  t.m.tape.dwC = 40;
  t.run(Answer::Yes);
  ASSERT_EQ(t.host.captions().back(), kInfo);
  // Addresses count cells, not lines: 1401 at 1 takes two cells, so 601 stands at 3. The END at 4
  // closes the listing, and the 700 behind it does not appear.
  std::string expected = "              \r\n" + path + "\r\n\r\n" +
                         "00000  1. 0301       JSM 0301 \r\n"
                         "00001  .\\ 1401 0512  OUTO 0512  \r\n"
                         "00003  \xC0. 0601       SUB X,Y \r\n"
                         "00004  \\. 0512       END \r\n"
                         "\r\n" + kRule + "\r\n\r\n";
  EXPECT_EQ(t.listing(), expected);
  EXPECT_EQ(t.m.tape.dwC, 0);
  EXPECT_EQ(t.m.tape.openedFileIn, 1);
}

TEST(DisasmRun, TapeListingStartsAtPcWhenPcIsInside) {
  DisasmMachine t;
  t.openTapeWith(recordText({301, 601, 512}));
  t.m.PC = 1;
  // PC = 1 lies inside the three codes of the record, so the line for 301 at address 0 is skipped
  // while the addresses keep their values.
  t.run(Answer::Yes);
  std::string text = t.listing();
  EXPECT_EQ(text.find("00000  "), std::string::npos);
  EXPECT_THAT(text, HasSubstr("\r\n\r\n00001  \xC0. 0601       SUB X,Y \r\n00002  "));
}

// A record without END: the codes up to the end of the file, and the last
// two-byte instruction shows 0 0 for the byte it lacks.
TEST(DisasmRun, RecordWithoutEndIsListedToTheEndOfTheFile) {
  DisasmMachine t;
  t.openTapeWith("  601 \n  902 \n");
  t.run(Answer::Yes);
  EXPECT_THAT(t.listing(), HasSubstr("00000  \xC0. 0601       SUB X,Y \r\n00001  .. 0902 0000  MUL R00,@R00\r\n\r\n"));
}

TEST(DisasmRun, WithPrintingOnTheListingGoesOnInTheOpenPrinterFile) {
  DisasmMachine t;
  t.m.printer.printerOn = 1;
  ASSERT_TRUE(createPrinterFile(t.m));
  std::string printerFile = t.m.printer.fileName;
  writePrinterFile(t.m, "BEFORE\r\n");
  // A pending print line is discarded by the listing, not written: printLine ends empty, and the
  // expected head goes straight from BEFORE to the rule.
  t.m.printer.printLine = "half a line";
  t.run(Answer::No);

  EXPECT_EQ(t.m.printer.printerFileOpen, 1);
  EXPECT_EQ(t.m.printer.printerOn, 1);
  EXPECT_TRUE(t.m.printer.printLine.empty());
  EXPECT_EQ(t.filesWritten(), std::vector<std::string>{printerFile});
  // Printing continues after the listing in the same file.
  ASSERT_TRUE(printByte(t.m, 4, 1));
  // The two calls send 4 * 16 + 1 = 65, 'A', and then 10, a line feed, which ends the line; the
  // file therefore closes with "A\r\n".
  ASSERT_TRUE(printByte(t.m, 0, 10));
  std::string text = readWholeFile(t.cwd.path() / printerFile);
  std::string head = "              \r\nBEFORE\r\n" + kRule + "\r\n Segments: ";
  EXPECT_EQ(text.substr(0, head.size()), head);
  std::string tail = "32512  .. 1515 1515  OUTARV 1515  \r\n\r\n" + kRule + "\r\n\r\nA\r\n";
  ASSERT_GE(text.size(), tail.size());
  EXPECT_EQ(text.substr(text.size() - tail.size()), tail);
  // The total covers the text before the listing, the listing itself and the line printed after
  // it.
  EXPECT_EQ(t.m.printer.printerBytes, text.size());
}

TEST(DisasmRun, PrinterFileThatCannotBeCreatedEndsWithoutDone) {
  DisasmMachine t;
  // The current directory is gone: no listing file can be created in it.
  const auto gone = t.cwd.path() / "gone";
  std::filesystem::create_directory(gone);
  std::filesystem::current_path(gone);
  std::filesystem::remove(gone);
  t.run(Answer::No);
  // The error box takes the place of the " Done. " box, and the printer and listing flags must be
  // back at 0 on this path too.
  EXPECT_EQ(t.host.captions(), (std::vector<std::string>{kChoice, "Error"}));
  EXPECT_EQ(t.m.printer.printerFileOpen, 0);
  EXPECT_EQ(t.m.listingMode, 0);
}

}  // namespace
