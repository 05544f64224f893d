// The tape instructions that load, save and position: LOADP, LOADX, SAVEX,
// FORW and REW.
#include <gtest/gtest.h>

#include "case_names.h"
#include "core/indicator.h"
#include "core/number.h"
#include "core/x_register.h"
#include "instructions/dispatch.h"
#include "instructions/handlers.h"
#include "panel/work_mode.h"
#include "tape/program_walk.h"
#include "tape/tape_io.h"
#include "tape_instruction_support.h"
#include "tape_test_support.h"


// These tests put a tape file of known text under a simulated machine, run one tape instruction,
// then check the cells, the position dwC, the lamps and the notices. A cell is written as one
// number, 100 times its B tetrad plus its A tetrad, so 605 is 6 and 5. LOADP and LOADX bring a
// record into memory up to its END, 512, SAVEX writes one out, and FORW and REW only move the
// position. That position carries over between instructions, so consecutive loads read consecutive
// records. Helpers place the instruction itself in memory at the given address, which is why an
// untouched cell still reads 513 after a failed LOADP.
TEST(TapeLoadp, KeyedInLoadStaysAtPC) {
  TapeMachine t;
  t.openTapeWith(recordText({605, 512}));
  loadpAt(t, 100, 0);
  EXPECT_EQ(t.cell(100), 605);
  EXPECT_EQ(t.cell(101), 512);
  EXPECT_EQ(t.m.PC, 100);
  EXPECT_EQ(t.m.tapeLamp, kLampDark);
  EXPECT_EQ(t.m.tape.tapeReady, 1);
  // One character after the END's code: on the line feed of its line.
  EXPECT_EQ(t.m.tape.dwC, 16 + 7 + 6);
}

// With mode 1 the LOADP stays in cell 100 and the record goes in behind it, whereas a keyed-in
// load with mode 0 overwrites cell 100 itself.
TEST(TapeLoadp, RunningLoadContinuesAtTheNextCell) {
  TapeMachine t;
  t.openTapeWith(recordText({605, 512}));
  t.setBP(100);
  loadpAt(t, 100, 1);
  EXPECT_EQ(t.cell(100), 513);  // the LOADP itself
  EXPECT_EQ(t.cell(101), 605);
  EXPECT_EQ(t.cell(102), 512);
  EXPECT_EQ(t.m.PC, 101);
  EXPECT_EQ(t.m.programEnd, 102);  // walked from BP + 1
}

// The code 400 takes the next code as its second byte, so the first 512 is an operand and only the
// one in cell 202 ends the record. A loader that compared each code with 512 alone would stop at
// 201 and leave the tape inside the first record.
TEST(TapeLoadp, SecondByteOfATwoByteInstructionIsNotAnEnd) {
  TapeMachine t;
  t.openTapeWith(recordText({400, 512, 512}) + recordText({701, 512}));
  loadpAt(t, 200, 0);
  EXPECT_EQ(t.cell(200), 400);
  EXPECT_EQ(t.cell(201), 512);
  EXPECT_EQ(t.cell(202), 512);
  EXPECT_EQ(t.m.programEnd, 202);
  // The next LOADP reads the next record.
  loadpAt(t, 300, 0);
  EXPECT_EQ(t.cell(300), 701);
  EXPECT_EQ(t.cell(301), 512);
  EXPECT_EQ(t.m.tapeLamp, kLampDark);
}

// The program area ends at cell 32511 and register R0 starts at 32512. Of five codes loaded from
// 32510, two fit and the other three are read but not stored, so the tape still ends up at the END
// and not at the point of overflow.
TEST(TapeLoadp, BytesPastTheProgramAreaAreDropped) {
  TapeMachine t;
  std::string tape = recordText({605, 606, 607, 608, 512});
  t.openTapeWith(tape);
  // Tetrads 3 and 4 make 304, a value that is not on the tape, so a stray write into R0 would
  // show.
  t.m.memB[32512] = 3;
  t.m.memA[32512] = 4;
  loadpAt(t, 32510, 0);
  EXPECT_EQ(t.cell(32510), 605);
  EXPECT_EQ(t.cell(32511), 606);
  EXPECT_EQ(t.cell(32512), 304);  // R0 untouched
  EXPECT_EQ(t.m.overflowLamp, kLampLit);
  EXPECT_EQ(t.m.tapeLamp, kLampDark);
  // The 16 taken off is the text after the END's line, and the 1 is that line's own line feed, the
  // same resting place as after a normal load.
  EXPECT_EQ(t.m.tape.dwC, static_cast<int>(tape.size()) - 16 - 1);  // read up to the END
}

// An END as the very first code is refused rather than loaded as an empty program, and cell 100
// keeps the LOADP.
TEST(TapeLoadp, RecordOfOnlyAnEndIsABadFile) {
  TapeMachine t;
  t.m.detectRare = 1;
  t.openTapeWith(recordText({512}));
  loadpAt(t, 100, 0);
  EXPECT_EQ(t.m.tapeLamp, kLampLit);
  ASSERT_EQ(t.host.boxes.size(), 1u);
  EXPECT_EQ(t.host.boxes[0].caption, "Bad file,  OM in LOAD P detected. Show again?");
  EXPECT_EQ(t.host.boxes[0].text, "PC = 100 ,  code B1A1 = 513  B2A2 = 1515. error index = 1 .  Show again?");
  EXPECT_EQ(t.cell(100), 513);
}

// One failing LOADP: the tape text, the position and address to start from, and what the operator
// should see. The overflow field gives the expected state of the overflow lamp.
struct LoadpFailure {
  const char* name;
  std::string tape;  // empty: no tape open
  int dwC;
  int pc;
  int mode;
  const char* caption;  // nullptr: no notice
  const char* text;
  bool overflow;
};

class TapeLoadpFailures : public ::testing::TestWithParam<LoadpFailure> {};

// The position is set after the tape is opened, so that a case can start in the middle of the
// file. The notice is expected once or not at all, and the box count is asserted first because the
// next lines index the first box.
TEST_P(TapeLoadpFailures, LampAndNotice) {
  const LoadpFailure& c = GetParam();
  TapeMachine t;
  t.m.detectRare = 1;
  if (!c.tape.empty()) t.openTapeWith(c.tape);
  t.m.tape.dwC = c.dwC;
  loadpAt(t, c.pc, c.mode);
  // The address case lights the overflow lamp and leaves the tape lamp dark; the other cases light
  // the tape lamp.
  EXPECT_EQ(t.m.tapeLamp, c.overflow && std::string(c.name) == "address" ? kLampDark : kLampLit);
  EXPECT_EQ(t.m.overflowLamp, c.overflow ? kLampLit : kLampDark);
  if (c.caption) {
    ASSERT_EQ(t.host.boxes.size(), 1u);
    EXPECT_EQ(t.host.boxes[0].caption, c.caption);
    EXPECT_EQ(t.host.boxes[0].text, c.text);
  } else {
    EXPECT_TRUE(t.host.boxes.empty());
  }
}

// Each case stops LOADP at a different check. In 716 the A tetrad is 16, one above the largest
// allowed value of 15, and -3 and 1e99999 are refused by the same check. A missing tape and a
// record without an END light the lamp without a notice, even with detectRare set. The cut block
// holds 300 characters of a register block, so skipping it runs into the end of the file and the
// notice reports dwC = 300.
INSTANTIATE_TEST_SUITE_P(
    Cases, TapeLoadpFailures,
    ::testing::Values(
        LoadpFailure{"noTape", "", 0, 100, 0, nullptr, nullptr, false},
        LoadpFailure{"address", recordText({605, 512}), 0, 32512, 0,
                     "addr > 32511,  OM in LOAD P detected. Show again?",
                     "PC = 32512 ,  code B1A1 = 513  B2A2 = 1515. addr = 32512 .  Show again?", true},
        LoadpFailure{"short", "5\n", 0, 100, 0, "Not enough data in file,  OM in LOAD P detected. Show again?",
                     "PC = 100 ,  code B1A1 = 513  B2A2 = 1515. FileSize = 2 .  Show again?", false},
        LoadpFailure{"nearEof", recordText({605, 512}), 44, 100, 0, "Near EOF,  OM in LOAD P detected. Show again?",
                     "PC = 100 ,  code B1A1 = 513  B2A2 = 1515. dwC = 44 .  Show again?", false},
        LoadpFailure{"wrongByte", recordText({605, 716, 512}), 0, 100, 0,
                     "OM.  Wrong data in LOAD P detected. Show again?",
                     "PC = 100 ,  code B1A1 = 513  B2A2 = 1515. wrong byte = 716 .  Show again?", false},
        LoadpFailure{"negative", recordText({605, 701, -3, 512}), 0, 100, 0,
                     "OM.  Wrong data in LOAD P detected. Show again?",
                     "PC = 100 ,  code B1A1 = 513  B2A2 = 1515. wrong byte = -3 .  Show again?", false},
        LoadpFailure{"huge", "       \n  605 \n  701 \n  1e99999 \n  512 \n", 0, 100, 0,
                     "OM.  Wrong data in LOAD P detected. Show again?",
                     "PC = 100 ,  code B1A1 = 513  B2A2 = 1515. wrong byte = -2147483648 .  Show again?", false},
        LoadpFailure{"noEnd", recordText({605, 701}), 0, 100, 0, nullptr, nullptr, false},
        LoadpFailure{"cutBlock", blockText([](int) { return 0; }).substr(0, 300), 0, 100, 0,
                     "After skip256:  OM in LOAD P detected. Show again?",
                     "PC = 100 ,  code B1A1 = 513  B2A2 = 1515. dwC = 300 .  Show again?", false}),
    CaseName());

// Codes are stored one by one as they are read, so a bad code does not undo the earlier ones. Here
// 1299 splits into 12 and 99, and 99 is no tetrad.
TEST(TapeLoadp, WrongByteKeepsWhatWasStored) {
  TapeMachine t;
  t.openTapeWith(recordText({605, 1299, 512}));
  loadpAt(t, 100, 0);
  EXPECT_EQ(t.cell(100), 605);
  EXPECT_EQ(t.m.memB[101], 15);  // not written: still the blank tetrad
  EXPECT_EQ(t.m.tapeLamp, kLampLit);
}

// The name is checked when LOADP runs, not when the tape is opened. A refused name closes the
// file, so both the open flag and the descriptor must be reset, and nothing is loaded.
TEST(TapeLoadp, NameCheckFailureClosesTheTape) {
  TapeMachine t;
  t.openTapeWith(recordText({605, 512}), "prog.Txt");
  loadpAt(t, 100, 0);
  EXPECT_EQ(t.m.tape.openedFileIn, 0);
  EXPECT_EQ(t.m.tape.fd, -1);
  EXPECT_EQ(t.m.tapeLamp, kLampLit);
  EXPECT_EQ(t.cell(100), 513);
}

// A register block may stand before a program record. LOADP passes over it, so its 1515 codes must
// not reach cell 100.
TEST(TapeLoadp, SkipsLoadrBlocksBeforeTheRecord) {
  TapeMachine t;
  t.openTapeWith(blockText([](int) { return 1515; }) + recordText({605, 512}));
  loadpAt(t, 100, 0);
  EXPECT_EQ(t.cell(100), 605);
  EXPECT_EQ(t.cell(101), 512);
  EXPECT_EQ(t.m.tapeLamp, kLampDark);
}

// The target is BP plus the whole part of X, here 1000 + 25 = 1025. The program counter moves on
// to the next cell, 11, although the mode is 0.
TEST(TapeLoadx, LoadsAtBasePlusX) {
  TapeMachine t;
  t.openTapeWith(recordText({605, 512}));
  t.setBP(1000);
  storeX(t.m, 25);
  exec(t, 10, 12, 2, 0);
  EXPECT_EQ(t.cell(1025), 605);
  EXPECT_EQ(t.cell(1026), 512);
  EXPECT_EQ(t.m.PC, 11);
}

TEST(TapeLoadx, NoTapeNotice) {
  TapeMachine t;
  t.m.detectRare = 1;
  exec(t, 10, 12, 2, 0);
  EXPECT_EQ(t.m.tapeLamp, kLampLit);
  ASSERT_EQ(t.host.boxes.size(), 1u);
  EXPECT_EQ(t.host.boxes[0].caption, "No FileIn in LOADX detected.  Show again?");
  EXPECT_EQ(t.host.boxes[0].text,
            "PC = 10 ,  code B1A1 = 1202  B2A2 = 1515  openedFileIn = false.   Show again?");
}

// An A tetrad of 11 inside X is not a decimal digit. X is checked before the tape is read, so dwC
// stays at 0 and the same record can still be loaded.
TEST(TapeLoadx, NonDecimalXNotice) {
  TapeMachine t;
  t.m.detectRare = 1;
  t.openTapeWith(recordText({605, 512}));
  storeX(t.m, 25);
  t.m.memA[kCellXY + 5] = 11;
  exec(t, 10, 12, 2, 0);
  EXPECT_EQ(t.m.tapeLamp, kLampLit);
  EXPECT_EQ(t.m.overflowLamp, kLampLit);
  ASSERT_EQ(t.host.boxes.size(), 1u);
  EXPECT_EQ(t.host.boxes[0].caption, "Not a Decimal X  in LOADX  detected.  Show again?");
  EXPECT_EQ(t.host.boxes[0].text, "PC = 10 ,  code B1A1 = 1202  B2A2 = 1515 .   Show again?");
  EXPECT_EQ(t.m.tape.dwC, 0);
}

// An X and a BP with the offset expected from them. When overflow is true, the expected offset is
// 0.
struct OffsetCase {
  double x;
  int bp;
  int offset;
  bool overflow;
};

std::string caseName(const OffsetCase& c) { return "X_" + caseNumber(c.x) + "_BP_" + std::to_string(c.bp); }

class TapeOffsetFromX : public ::testing::TestWithParam<OffsetCase> {};

// X is normalized before the call, as offsetFromX is tested on a register in normal form.
TEST_P(TapeOffsetFromX, WholePartOfX) {
  const OffsetCase& c = GetParam();
  TapeMachine t;
  t.setBP(c.bp);
  storeX(t.m, c.x);
  normalizeX(t.m);
  EXPECT_EQ(offsetFromX(t.m, 1e-12), c.offset) << c.x;
  EXPECT_EQ(t.m.overflowLamp, c.overflow ? kLampLit : kLampDark) << c.x;
}

// The largest offset accepted is 99999; 100000 lights the lamp and gives 0. A fraction is cut, not
// rounded, so 12.9 gives 12. Whether a negative X is accepted depends on BP: -5 passes with BP 100
// but overflows with BP 0.
INSTANTIATE_TEST_SUITE_P(Values, TapeOffsetFromX,
                         ::testing::Values(OffsetCase{99999, 0, 99999, false}, OffsetCase{100000, 0, 0, true},
                                           OffsetCase{0.5, 0, 0, false}, OffsetCase{-5, 100, -4, false},
                                           OffsetCase{-5, 0, 0, true}, OffsetCase{0, 0, 0, false},
                                           OffsetCase{1, 0, 1, false}, OffsetCase{12.9, 0, 12, false},
                                           OffsetCase{1e-20, 0, 0, false}), CaseName());

// The program holds 412 followed by 512, so the saver too must treat that 512 as a second byte and
// go on to the END in cell 105. SAVEX and REW run from cells 3000 and 3001, clear of the program.
TEST(TapeSavex, RoundTripThroughLoadp) {
  TapeMachine t;
  std::string p = t.openTapeWith("");
  t.setBP(100);
  const int program[] = {605, 412, 512, 1001, 703, 512};
  for (int i = 0; i < 6; ++i) t.setCell(100 + i, program[i]);
  storeX(t.m, 0);
  exec(t, 3000, 12, 3, 0);
  EXPECT_EQ(t.m.tapeLamp, kLampDark);
  EXPECT_EQ(readFile(p), recordText({605, 412, 512, 1001, 703, 512}));
  EXPECT_EQ(t.m.tape.dwC, static_cast<int>(readFile(p).size()));
  // Clearing the cells makes sure that the values compared below came from the tape.
  for (int i = 0; i < 6; ++i) t.setCell(100 + i, 0);
  exec(t, 3001, 12, 0, 0);  // REW
  EXPECT_EQ(t.m.tape.dwC, 0);
  loadpAt(t, 100, 0);
  for (int i = 0; i < 6; ++i) EXPECT_EQ(t.cell(100 + i), program[i]) << i;
}

// The record replaces just the characters it covers, starting at dwC. The ten before it and the
// rest of the old text after it stay, so the file keeps its length of 200.
TEST(TapeSavex, WritesOverTheTapeWithoutShorteningIt) {
  TapeMachine t;
  std::string old(200, 'x');
  std::string p = t.openTapeWith(old);
  t.m.tape.dwC = 10;
  t.setBP(0);
  t.setCell(0, 605);
  t.setCell(1, 512);
  storeX(t.m, 0);
  op::savex(t.m);
  std::string rec = recordText({605, 512});
  EXPECT_EQ(readFile(p), old.substr(0, 10) + rec + old.substr(10 + rec.size()));
  EXPECT_EQ(t.m.tape.dwC, 10 + static_cast<int>(rec.size()));
}

// Codes go to the file as the walk reaches them. The head and the line for 605 are therefore
// already written when the tetrad -1 stops the save, and the closing text of a record is absent.
TEST(TapeSavex, BadTetradLeavesTheRecordUnfinished) {
  TapeMachine t;
  std::string p = t.openTapeWith("");
  t.setCell(0, 605);
  t.m.memA[1] = -1;
  storeX(t.m, 0);
  op::savex(t.m);
  EXPECT_EQ(readFile(p), "       \n       \n  605 \n");
  EXPECT_EQ(t.m.overflowLamp, kLampLit);
}

// Cells 32510 and 32511 are the last two of the program area, so the walk runs out without an END.
// The record is still closed properly, and only the lamp tells that it has none.
TEST(TapeSavex, NoEndLightsTheTapeLamp) {
  TapeMachine t;
  std::string p = t.openTapeWith("");
  t.setBP(32510);
  t.setCell(32510, 605);
  t.setCell(32511, 606);
  storeX(t.m, 0);
  op::savex(t.m);
  EXPECT_EQ(readFile(p), recordText({605, 606}));
  EXPECT_EQ(t.m.tapeLamp, kLampLit);
}

// A failed save clears programMode, so a running program does not carry on without its tape.
TEST(TapeSavex, NoTapeStopsTheProgram) {
  TapeMachine t;
  t.m.programMode = 1;
  op::savex(t.m);
  EXPECT_EQ(t.m.tapeLamp, kLampLit);
  EXPECT_EQ(t.m.programMode, 0);
}

// The 16-character head leaves 4 of the 20 characters, fewer than the 7 that one code line takes,
// so the record cannot fit below the limit of 100000000.
TEST(TapeSavex, WriteLimitEndsTheTape) {
  TapeMachine t;
  // A tape already 20 bytes short of the limit (sparse: nothing is written).
  std::filesystem::resize_file(t.openTapeWith(""), 100000000 - 20);
  t.m.tape.dwC = 100000000 - 20;
  t.setCell(0, 605);
  t.setCell(1, 512);
  storeX(t.m, 0);
  t.m.programMode = 1;
  op::savex(t.m);
  EXPECT_EQ(t.m.tapeLamp, kLampLit);
  EXPECT_EQ(t.m.overflowLamp, kLampLit);
  EXPECT_EQ(t.m.programMode, 0);
}

// FORW must find the record's end as LOADP does: the 512 after 400 is a second byte. The load that
// follows proves the position by reading 701 from the second record.
TEST(TapeForw, SkipsOneRecord) {
  TapeMachine t;
  t.m.detectRare = 1;
  t.openTapeWith(recordText({605, 400, 512, 512}) + recordText({701, 512}));
  exec(t, 20, 4, 12, 0, 12, 9);
  ASSERT_EQ(t.host.boxes.size(), 1u);
  EXPECT_EQ(t.host.boxes[0].caption, "Command FORW detected. Show again?");
  EXPECT_EQ(t.m.tapeLamp, kLampDark);
  EXPECT_EQ(t.m.tape.tapeReady, 1);
  loadpAt(t, 100, 0);
  EXPECT_EQ(t.cell(100), 701);
}

// With blocks at the position, one FORW passes both of them and stops where the program record
// begins, without skipping that as well.
TEST(TapeForw, SkipsBlocksInsteadOfARecord) {
  TapeMachine t;
  std::string blocks = blockText([](int) { return 3; }) + blockText([](int) { return 4; });
  t.openTapeWith(blocks + recordText({605, 512}));
  op::forw(t.m);
  EXPECT_EQ(t.m.tape.dwC, static_cast<int>(blocks.size()));
  EXPECT_EQ(t.m.tapeLamp, kLampDark);
}

TEST(TapeForw, Failures) {
  {
    TapeMachine t;
    // No tape is open here, and FORW resets the stale position to 0.
    t.m.tape.dwC = 33;
    op::forw(t.m);
    EXPECT_EQ(t.m.tape.dwC, 0);
  }
  {
    TapeMachine t;
    t.openTapeWith(recordText({605, 701}));
    op::forw(t.m);
    EXPECT_EQ(t.m.tapeLamp, kLampLit);
  }
  {
    TapeMachine t;
    // The B tetrad of 1600 is 16, so FORW checks the codes it skips and does not just look for an
    // END.
    t.openTapeWith(recordText({605, 1600, 512}));
    op::forw(t.m);
    EXPECT_EQ(t.m.tapeLamp, kLampLit);
  }
  {
    TapeMachine t;
    t.openTapeWith(recordText({605, 512}));
    t.m.tape.dwC = 43;
    // The flag is set beforehand so that the check below shows FORW clearing it when it starts too
    // close to the end of the file.
    t.m.tape.tapeReady = 1;
    op::forw(t.m);
    EXPECT_EQ(t.m.tapeLamp, kLampLit);
    EXPECT_EQ(t.m.tape.tapeReady, 0);
  }
}

// Position, ready flag and number entry all start at nonzero values, so each reset is visible. REW
// also draws frames while the tape moves, and the count is taken before the run because earlier
// steps may have drawn some.
TEST(TapeRew, RewindsEndsEntryAndNotices) {
  TapeMachine t;
  t.m.detectRare = 1;
  t.openTapeWith(recordText({605, 512}));
  t.m.tape.dwC = 30;
  t.m.tape.tapeReady = 1;
  t.m.entryActive = 1;
  t.m.ins.entryDigits = 3;
  int frames = t.host.framesDrawn;
  exec(t, 20, 12, 0, 0);
  EXPECT_EQ(t.m.tape.dwC, 0);
  EXPECT_EQ(t.m.tape.tapeReady, 0);
  EXPECT_EQ(t.m.entryActive, 0);
  EXPECT_EQ(t.m.ins.entryDigits, 0);
  EXPECT_GT(t.host.framesDrawn, frames + 10);  // tape motion
  ASSERT_EQ(t.host.boxes.size(), 1u);
  EXPECT_EQ(t.host.boxes[0].caption, "Command REWIND detected. Show again?");
  EXPECT_EQ(t.host.boxes[0].text, "PC = 20 ,  code B1A1 = 1200  B2A2 = 1515  detected. Show again?");
}
