// The tape file: opening and closing from the File menu, the name check,
// record starts and the skipping of LOADR blocks.
#include <gtest/gtest.h>

#include "tape/tape_checks.h"
#include "case_names.h"
#include "tape/tape_file.h"
#include "tape/tape_io.h"
#include "tape_test_support.h"
#include "frontend/front_end.h"

TEST(TapeFile, OpenSetsTitleMenuAndPosition) {
  TapeMachine t;
  // A stale position, so that the zero expected below shows that opening resets it.
  t.m.tape.dwC = 77;
  std::string p = t.openTapeWith(recordText({605, 512}));
  EXPECT_EQ(t.m.tape.openedFileIn, 1);
  EXPECT_EQ(t.m.tape.dwC, 0);
  EXPECT_EQ(t.host.title, std::string(kWindowTitle) + "  [" + p + "]");
  EXPECT_TRUE(t.host.enabled[MENU_CLOSE_TAPE]);
  EXPECT_FALSE(t.host.enabled[MENU_OPEN_TAPE]);
  EXPECT_EQ(t.m.screenChanged, 1);
  EXPECT_TRUE(t.host.boxes.empty());
}

TEST(TapeFile, CloseKeepsPositionAndReopenStartsAtZero) {
  TapeMachine t;
  std::string p = t.openTapeWith(recordText({605, 512}));
  // Any position but zero would do: closing must keep it while it clears tapeReady, and the second
  // opening must set it back to zero.
  t.m.tape.dwC = 20;
  t.m.tape.tapeReady = 1;
  closeTape(t.m);
  EXPECT_EQ(t.m.tape.openedFileIn, 0);
  EXPECT_EQ(t.m.tape.dwC, 20);
  EXPECT_EQ(t.m.tape.tapeReady, 0);
  EXPECT_EQ(t.host.title, kWindowTitle);
  EXPECT_FALSE(t.host.enabled[MENU_CLOSE_TAPE]);
  EXPECT_TRUE(t.host.enabled[MENU_OPEN_TAPE]);
  t.host.files.push_back(p);
  openTape(t.m);
  EXPECT_EQ(t.m.tape.dwC, 0);
  EXPECT_EQ(t.m.tape.openedFileIn, 1);
}

TEST(TapeFile, FailedOpenShowsErrorAndLeavesNoTape) {
  TapeMachine t;
  t.openTapeWith(recordText({605, 512}));
  // A good tape is open at this point, so the failure must also leave the old one closed, with fd
  // at -1.
  t.host.files.push_back((t.dir.path / "missing.txt").string());
  openTape(t.m);  // closes the old tape first
  EXPECT_EQ(t.m.tape.openedFileIn, 0);
  EXPECT_EQ(t.m.tape.fd, -1);
  ASSERT_EQ(t.host.boxes.size(), 1u);
  EXPECT_EQ(t.host.boxes[0].text, " Failure :  File was not opened ");
  EXPECT_EQ(t.host.boxes[0].caption, "Error");
  EXPECT_EQ(t.host.boxes[0].icon, Icon::Exclamation);
}

TEST(TapeFile, DirectoryIsNotOpened) {
  TapeMachine t;
  // The temporary directory itself is chosen as the tape.
  t.host.files.push_back(t.dir.path.string());
  openTape(t.m);
  EXPECT_EQ(t.m.tape.openedFileIn, 0);
  ASSERT_EQ(t.host.boxes.size(), 1u);
  EXPECT_EQ(t.host.boxes[0].caption, "Error");
}

TEST(TapeFile, CancelledDialogOnlyRedraws) {
  TapeMachine t;
  int frames = t.host.framesDrawn;
  // No file is queued in the host, so the chooser counts as cancelled: no box appears, but one
  // frame is still drawn.
  openTape(t.m);
  EXPECT_EQ(t.m.tape.openedFileIn, 0);
  EXPECT_TRUE(t.host.boxes.empty());
  EXPECT_EQ(t.host.framesDrawn, frames + 1);
}

TEST(TapeFile, ResetQuestionClosesTheTape) {
  TapeMachine t;
  t.openTapeWith(recordText({605, 512}));
  // Noted before closeTape is called directly, so that the -1 afterwards is seen to be a change
  // and not the value all along.
  int fd = t.m.tape.fd;
  closeTape(t.m);
  EXPECT_EQ(t.m.tape.fd, -1);
  EXPECT_NE(fd, -1);
}

struct NameCase {
  const char* name;
  bool passes;
};

class TapeNameCheck : public ::testing::TestWithParam<NameCase> {};

TEST_P(TapeNameCheck, LastThreeCharacters) {
  TapeMachine t;
  // The path is set without opening anything, since the check is about the name alone.
  t.m.tape.path = GetParam().name;
  EXPECT_EQ(checkTxtName(t.m), GetParam().passes);
}

// The ending must be all small or all capital letters; "Txt" and "tXT" fail. The dot is not asked
// for, so "btxt" passes, and names shorter than three characters fail.
INSTANTIATE_TEST_SUITE_P(Names, TapeNameCheck,
                         ::testing::Values(NameCase{"/a/b.txt", true}, NameCase{"/a/B.TXT", true},
                                           NameCase{"/a/b.Txt", false}, NameCase{"/a/b.tXT", false},
                                           NameCase{"/a/btxt", true}, NameCase{"xt", false},
                                           NameCase{"", false}, NameCase{"/a/b.dat", false}), CaseName());

struct StartCase {
  const char* text;
  int errors;
};

std::string caseName(const StartCase& c) { return std::string(c.text); }

class TapeRecordStart : public ::testing::TestWithParam<StartCase> {};

// Counts errors rather than giving yes or no, so a text with two faults, such as "-1\n-2\n", must
// yield 2.
TEST_P(TapeRecordStart, ErrorCount) {
  TapeMachine t;
  t.openTapeWith(GetParam().text);
  refreshFileSize(t.m);
  EXPECT_EQ(checkRecordStart(t.m, 0), GetParam().errors) << GetParam().text;
}

// Codes end at 1515: 1516 and even 1515.5 cost one error each. Two numbers on one line cost one,
// for the line feed wanting between them, and an empty text costs two.
INSTANTIATE_TEST_SUITE_P(
    Texts, TapeRecordStart,
    ::testing::Values(StartCase{"5\n7\n", 0}, StartCase{"5 7\n", 1}, StartCase{"       \n  605 \n  512 \n", 0},
                      StartCase{"  512 \n       \n", 1},  // no second number: no line feed between the two
                      StartCase{"5\n7", 1},                // no line feed after the second
                      StartCase{"1516\n7\n", 1}, StartCase{"-1\n-2\n", 2}, StartCase{"1515.5\n0\n", 1},
                      StartCase{"1e9999\n5\n", 1}, StartCase{"abc\ndef\n", 1}, StartCase{"", 2}), CaseName());

TEST(TapeRecordStart, LooksOnlyAt255Characters) {
  TapeMachine t;
  // The line feed after the second number stands at offset 255: past the text.
  std::string text = "5\n7" + std::string(252, ' ') + "\n";
  t.openTapeWith(text);
  refreshFileSize(t.m);
  EXPECT_EQ(checkRecordStart(t.m, 0), 1);
  // One space fewer puts the line feed at offset 254, the last character looked at, and the error
  // is gone.
  t.openTapeWith("5\n7" + std::string(251, ' ') + "\n", "b.txt");
  refreshFileSize(t.m);
  EXPECT_EQ(checkRecordStart(t.m, 0), 0);
}

namespace {
// Opening resets dwC to zero, so the wanted position is set after it. The caller reads the new
// position and the lamp from t.
int skipOn(TapeMachine& t, const std::string& text, int dwC = 0) {
  t.openTapeWith(text);
  t.m.tape.dwC = dwC;
  refreshFileSize(t.m);
  return skipBlocks(t.m);
}
}  // namespace

TEST(TapeSkipBlocks, TwoBlocksInARowAreSkippedAsOne) {
  TapeMachine t;
  std::string blocks = blockText([](int i) { return i % 16; }) + blockText([](int) { return 1515; });
  std::string tail = recordText({605, 512});
  // One call passes both blocks and still returns 1: the result tells that something was skipped,
  // not how many blocks.
  EXPECT_EQ(skipOn(t, blocks + tail), 1);
  EXPECT_EQ(t.m.tape.dwC, static_cast<int>(blocks.size()));
  EXPECT_EQ(t.m.tapeLamp, kLampDark);
}

TEST(TapeSkipBlocks, NoUnderscoreInTheSearchWindowSkipsNothing) {
  TapeMachine t;
  // The record takes 46 characters and the spaces 40, so the first underscore stands at offset 86,
  // out of reach of a search from 0.
  std::string text = recordText({605, 512}) + std::string(40, ' ') + blockText([](int) { return 0; });
  EXPECT_EQ(skipOn(t, text, 0), 0);
  EXPECT_EQ(t.m.tape.dwC, 0);
  EXPECT_EQ(t.m.tapeLamp, kLampDark);
}

TEST(TapeSkipBlocks, BlockAfterARecordTrailerIsFound) {
  TapeMachine t;
  std::string rec = recordText({605, 512});
  std::string block = blockText([](int i) { return 100 + i % 10; });
  std::string next = recordText({701, 512});
  // dwC as LOADP leaves it: one character after the END's code.
  int afterEnd = static_cast<int>(rec.size()) - 16 - 1;
  // The record has 46 characters, so afterEnd is 29, the line feed of the 512 line; the block's
  // first underscore stands 17 characters further on.
  EXPECT_EQ(skipOn(t, rec + block + next, afterEnd), 1);
  EXPECT_EQ(t.m.tape.dwC, static_cast<int>(rec.size() + block.size()));
}

TEST(TapeSkipBlocks, CutBlockReturnsZeroWithoutLamp) {
  TapeMachine t;
  std::string block = blockText([](int) { return 1205; });
  // Keeps the 16 characters of the opening line and 100 of the 256 code lines, 8 characters each:
  // 816 in all. The position must end inside those codes.
  std::string cut = block.substr(0, 16 + 100 * 8);
  EXPECT_EQ(skipOn(t, cut), 0);
  EXPECT_EQ(t.m.tapeLamp, kLampDark);
  EXPECT_GT(t.m.tape.dwC, 16);
  EXPECT_LT(t.m.tape.dwC, static_cast<int>(cut.size()));
}

TEST(TapeSkipBlocks, MissingClosingLineFailsWithLamp) {
  TapeMachine t;
  std::string block = blockText([](int) { return 7; });
  // All 256 codes are there, but spaces replace the closing underscores. Unlike the cut block,
  // this lights the lamp and puts the position back.
  std::string broken = block.substr(0, block.size() - 16) + std::string(64, ' ') + "\n" + recordText({605, 512});
  EXPECT_EQ(skipOn(t, broken), 0);
  EXPECT_EQ(t.m.tapeLamp, kLampLit);
  EXPECT_EQ(t.m.tape.dwC, 16);  // back at the first code of the block
}

TEST(TapeSkipBlocks, NearTheEndLightsTheLamp) {
  TapeMachine t;
  // An underscore is found with too little text behind it. The result is 0 as when there is
  // nothing to skip, so the lamp is what tells the two apart.
  EXPECT_EQ(skipOn(t, "_\n5\n"), 0);
  EXPECT_EQ(t.m.tapeLamp, kLampLit);
}

// Each code gets a machine of its own, because the check can move the position or, for code 2,
// close the tape.
TEST(TapeCheckFile, Codes) {
  {
    TapeMachine t;
    EXPECT_EQ(checkTapeFile(t.m), 1);
  }
  {
    TapeMachine t;
    t.openTapeWith(recordText({605, 512}), "prog.Txt");
    EXPECT_EQ(checkTapeFile(t.m), 2);
    EXPECT_EQ(t.m.tape.openedFileIn, 0);
    EXPECT_EQ(t.m.tape.fd, -1);
  }
  {
    TapeMachine t;
    // A single number is too short for a record start and gives code 3.
    t.openTapeWith("5\n");
    EXPECT_EQ(checkTapeFile(t.m), 3);
  }
  {
    TapeMachine t;
    std::string block = blockText([](int) { return 0; });
    t.openTapeWith(block + recordText({605, 512}));
    EXPECT_EQ(checkTapeFile(t.m), 4);
    // Code 4 leaves the position just behind the skipped block: 256 lines of 5 characters and two
    // of 16 make 1312.
    EXPECT_EQ(t.m.tape.dwC, static_cast<int>(block.size()));
    EXPECT_EQ(t.m.tapeLamp, kLampDark);
  }
  {
    TapeMachine t;
    t.openTapeWith("  605   512 \n       \n");
    // The check must not depend on where the tape stands: it starts from the beginning and leaves
    // the position at zero.
    t.m.tape.dwC = 9;
    EXPECT_EQ(checkTapeFile(t.m), 5);
    EXPECT_EQ(t.m.tape.dwC, 0);
  }
  {
    TapeMachine t;
    t.openTapeWith(recordText({605, 512}));
    EXPECT_EQ(checkTapeFile(t.m), 0);
    EXPECT_EQ(t.m.tape.dwC, 0);
    EXPECT_EQ(t.m.tape.FileSize, 46);
  }
}

TEST(TapeMotion, MovesOnlyInTheMachineView) {
  TapeMachine t;
  int moving = 0;
  // Adds up the flag at each drawn frame, so a sum of 10 shows that the tape was marked as moving
  // while the frames were drawn.
  t.host.onDraw = [&] { moving += t.m.display.tapeMoving; };
  uint32_t before = t.host.now;
  showTapeMotion(t.m, 10);
  EXPECT_EQ(moving, 10);
  // Ten steps take 110 ticks of the host's scripted clock, so no real time has to pass.
  EXPECT_EQ(t.host.now - before, 110u);
  EXPECT_EQ(t.m.display.tapeMoving, 0);
  // In another view the same call must draw no frame at all.
  t.m.display.viewMode = kViewDisplay;
  int frames = t.host.framesDrawn;
  showTapeMotion(t.m, 10);
  EXPECT_EQ(t.host.framesDrawn, frames);
}
