// The register blocks on tape: SAVER and LOADR.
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

// SAVER writes the 256 cells from the address in the chosen register as one text block at the tape
// position, and LOADR reads such a block back into 256 cells. The register number is the A tetrad
// of the instruction's second byte. Both move dwC, so a block must be rewound to before it can be
// loaded again. LOADR stops a little beyond the block's text, which affects where the next SAVER
// writes.
TEST(TapeSaverLoadr, RoundTripRestores256Cells) {
  TapeMachine t;
  std::string p = t.openTapeWith("");
  t.setR(3, 2000);
  // B is i % 16 and A is i / 16, so the block holds each possible byte once. Cell 2197 gets 512,
  // which is plain data here and must not end the block.
  for (int i = 0; i < 256; ++i) t.setCell(2000 + i, 100 * (i % 16) + (i / 16));
  exec(t, 50, 4, 12, 0, 11, 3);  // SAVER 3
  EXPECT_EQ(t.m.PC, 52);
  std::string expected = blockText([](int i) { return 100 * (i % 16) + (i / 16); });
  EXPECT_EQ(readFile(p), expected);
  EXPECT_EQ(t.m.tape.dwC, static_cast<int>(expected.size()));
  for (int i = 0; i < 256; ++i) t.setCell(2000 + i, 0);
  op::rew(t.m);
  exec(t, 50, 4, 12, 0, 10, 3);  // LOADR 3
  for (int i = 0; i < 256; ++i) ASSERT_EQ(t.cell(2000 + i), 100 * (i % 16) + (i / 16)) << i;
  EXPECT_EQ(t.m.tape.dwC, static_cast<int>(expected.size()) - 1 + 4);
  EXPECT_EQ(t.m.tapeLamp, kLampDark);
  EXPECT_EQ(t.m.tape.tapeReady, 1);
}

// After LOADR the position is the block's length - 1 + 4, three characters beyond the end of the
// file. The second block starts there, and the three missing characters are filled with blanks.
TEST(TapeSaverLoadr, SaverAfterLoadrAtTheEndFillsTheGapWithBlanks) {
  TapeMachine t;
  std::string p = t.openTapeWith("");
  t.setR(0, 0);
  for (int i = 0; i < 256; ++i) t.setCell(i, 1);
  op::saver(t.m);
  op::rew(t.m);
  op::loadr(t.m);
  op::saver(t.m);
  std::string block = blockText([](int) { return 1; });
  EXPECT_EQ(readFile(p), block + "   " + block);
}

// Without an underscore to mark a block, LOADR fails but still moves 252 characters on, so
// repeated attempts work their way through the file.
TEST(TapeLoadr, CreepsThroughTextWithoutUnderscore) {
  TapeMachine t;
  t.openTapeWith(std::string(600, ' '));
  t.m.A2 = 0;
  op::loadr(t.m);
  EXPECT_EQ(t.m.tape.dwC, 252);
  EXPECT_EQ(t.m.tapeLamp, kLampLit);
  op::loadr(t.m);
  EXPECT_EQ(t.m.tape.dwC, 504);
}

// The text is cut after 100 codes of five characters. The codes that were read stay in memory, up
// to cell 4099.
TEST(TapeLoadr, FewerThan256Codes) {
  TapeMachine t;
  t.m.detectRare = 1;
  std::string block = blockText([](int) { return 5; });
  t.openTapeWith(block.substr(0, 16 + 100 * 5));
  t.setR(1, 4000);
  exec(t, 50, 4, 12, 0, 10, 1);
  EXPECT_EQ(t.m.tapeLamp, kLampLit);
  ASSERT_EQ(t.host.boxes.size(), 1u);
  EXPECT_EQ(t.host.boxes[0].caption, "OM.  No 256 bytes in LOAD-R detected. Show again?");
  EXPECT_EQ(t.host.boxes[0].text, "PC = 50 ,  code B1A1 = 412  B2A2 = 1001  m = 101 .   Show again?");  // the last line feed reads as a 0
  EXPECT_EQ(t.cell(4099), 5);
  EXPECT_EQ(t.cell(4000), 5);
}

// Position 400 leaves 200 of the 600 characters, and LOADR gives up before searching for a block.
TEST(TapeLoadr, NearEndNotice) {
  TapeMachine t;
  t.m.detectRare = 1;
  t.openTapeWith(std::string(600, ' '));
  t.m.tape.dwC = 400;
  exec(t, 50, 4, 12, 0, 10, 1);
  ASSERT_EQ(t.host.boxes.size(), 1u);
  EXPECT_EQ(t.host.boxes[0].caption, "OM.  Near of EOF in LOAD-R detected. Show again?");
  EXPECT_EQ(t.host.boxes[0].text, "PC = 50 ,  code B1A1 = 412  B2A2 = 1001  dwC = 400 .   Show again?");
}

TEST(TapeLoadr, NoTapeLightsBothLamps) {
  TapeMachine t;
  op::loadr(t.m);
  EXPECT_EQ(t.m.tapeLamp, kLampLit);
  EXPECT_EQ(t.m.overflowLamp, kLampLit);
}

// Register 15 takes its address from the program counter word, 3001, so block byte 0 lands there
// and byte 255, which is 255 % 16 = 15, in cell 3256.
TEST(TapeLoadr, Register15StartsAfterTheInstruction) {
  TapeMachine t;
  t.openTapeWith(blockText([](int i) { return i % 16; }));
  exec(t, 3000, 4, 12, 1, 10, 15);
  EXPECT_EQ(readAddressWord(t.m, kCellPCWord), 3001);
  EXPECT_EQ(t.cell(3001), 0);
  EXPECT_EQ(t.cell(3002), 1);
  EXPECT_EQ(t.cell(3001 + 255), 15);
}

// The block starts at 32758, so bytes 0 to 9 fill the cells up to 32767 and byte 10 goes to cell
// 0. Cell 5 then holds byte 15, which is 15 % 10 = 5.
TEST(TapeLoadr, BlockNearTheTopWrapsToCellZero) {
  TapeMachine t;
  t.openTapeWith(blockText([](int i) { return i % 10; }));
  t.setR(2, 32767 - 9);  // R2 lies inside the block: it is read first
  op::loadr(t.m);
  t.m.A2 = 2;
  op::rew(t.m);
  op::loadr(t.m);
  EXPECT_EQ(t.cell(0), 0);  // block byte 10
  EXPECT_EQ(t.cell(5), 5);
  EXPECT_TRUE(t.host.boxes.empty());
}

// Cell 300 lies inside the block. Unlike SAVEX, which leaves a partial record, SAVER puts nothing
// in the file when one cell is bad.
TEST(TapeSaver, BadTetradWritesNothing) {
  TapeMachine t;
  std::string p = t.openTapeWith("");
  t.setR(4, 100);
  for (int i = 0; i < 256; ++i) t.setCell(100 + i, 0);
  t.m.memB[300] = 99;
  t.m.A2 = 4;
  op::saver(t.m);
  EXPECT_EQ(readFile(p), "");
  EXPECT_EQ(t.m.overflowLamp, kLampLit);
}
