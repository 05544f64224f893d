// Fetch and dispatch: instruction lengths, the two-byte families, codes
// without handlers, unknown codes and the opcode table's mnemonics and flags.
#include <gtest/gtest.h>

#include <string>

#include "core/memory.h"
#include "instructions/dispatch.h"
#include "instructions/opcodes.h"
#include "test_support.h"

namespace {

void putCode(Machine& m, int addr, int b1, int a1, int b2 = 15, int a2 = 15) {
  m.memB[addr] = b1;
  m.memA[addr] = a1;
  m.memB[wrapAddress(addr + 1)] = b2;
  m.memA[wrapAddress(addr + 1)] = a2;
}

void step(Machine& m) {
  fetchInstruction(m);
  dispatch(m);
}

}  // namespace

TEST(Fetch, ReadsBothBytesAndLength) {
  TestMachine t;
  putCode(t.m, 40, 4, 7, 1, 2);
  t.m.PC = 40;
  t.m.lastPC = 30;
  fetchInstruction(t.m);
  EXPECT_EQ(B1A1(t.m), 407);
  EXPECT_EQ(B2A2(t.m), 102);
  EXPECT_EQ(t.m.formerPC, 30);
  EXPECT_EQ(t.m.lastPC, 40);
  EXPECT_EQ(t.m.twoByte, 1);
  // At the last cell the second byte comes from cell 0.
  t.m.memB[0] = 6;
  t.m.memA[0] = 9;
  t.m.PC = 32767;
  fetchInstruction(t.m);
  EXPECT_EQ(t.m.B2, 6);
  EXPECT_EQ(t.m.A2, 9);
}

TEST(Fetch, TwoByteFamilies) {
  //                        B1:  0  1  2  3  4  5  6  7  8  9 10 11 12 13 14 15
  const bool kTwoByte[16] = {0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 1, 1, 0, 1, 1, 1};
  for (int b1 = 0; b1 < 16; ++b1) EXPECT_EQ(isTwoByte(b1), kTwoByte[b1]) << b1;
  // fetchInstruction takes the length from the same rule.
  TestMachine t;
  putCode(t.m, 10, 13, 0, 1, 2);
  t.m.PC = 10;
  fetchInstruction(t.m);
  EXPECT_EQ(t.m.twoByte, 1);
  putCode(t.m, 10, 12, 0, 1, 2);
  fetchInstruction(t.m);
  EXPECT_EQ(t.m.twoByte, 0);
}

TEST(Dispatch, CodesWithoutHandlersOnlyMovePC) {
  struct Case {
    int b1, a1, b2, a2;
    bool lamp;
  };
  const Case cases[] = {
      {4, 8, 1, 2, false},    // MARK
      {4, 12, 13, 0, false},  // no instruction, silent
      {4, 12, 5, 12, false},  // SPCMD without handler
      {4, 12, 12, 1, false},  // unsupported
      {4, 12, 14, 9, true},   // SETPER lights the lamp
  };
  for (const auto& c : cases) {
    TestMachine t;
    t.m.detectRare = 1;
    putCode(t.m, 100, c.b1, c.a1, c.b2, c.a2);
    t.m.PC = 100;
    step(t.m);
    EXPECT_EQ(t.m.PC, 102) << c.b1 << " " << c.a1 << " " << c.b2 << " " << c.a2;
    EXPECT_EQ(t.m.jumpTaken, 0);
    EXPECT_EQ(t.m.overflowLamp, c.lamp ? kLampLit : kLampDark);
    EXPECT_TRUE(t.host.boxes.empty());
  }
}

TEST(Dispatch, UnknownGroup12CodeNoticeUntilSwitchedOff) {
  TestMachine t;
  t.m.detectRare = 1;
  putCode(t.m, 0, 4, 12, 15, 1);
  putCode(t.m, 2, 4, 12, 15, 1);
  t.host.answers = {Answer::No};
  t.m.PC = 0;
  step(t.m);
  ASSERT_EQ(t.host.boxes.size(), 1u);
  EXPECT_EQ(t.host.boxes[0].caption, "Unknown Command detected. Show again?");
  EXPECT_EQ(t.host.boxes[0].text, "PC = 0 ,  code B1A1 = 412  B2A2 = 1501  detected. Show again?");
  EXPECT_EQ(t.host.boxes[0].buttons, Buttons::YesNo);
  EXPECT_EQ(t.m.detectRare, 0);
  EXPECT_EQ(t.m.PC, 2);
  step(t.m);
  EXPECT_EQ(t.host.boxes.size(), 1u);
  EXPECT_EQ(t.m.PC, 4);
  // Every box stands on a blank frame and is followed by a redraw.
  EXPECT_EQ(t.host.framesBlank, 1);
}

TEST(Dispatch, AModeChannelCodesNotice) {
  TestMachine t;
  t.m.detectRare = 1;
  putCode(t.m, 0, 15, 9, 0, 0);
  step(t.m);
  ASSERT_EQ(t.host.boxes.size(), 1u);
  EXPECT_EQ(t.host.boxes[0].caption, "mode V or A of inp-out-commands detected. Show again?");
  // With the switch off nothing is asked.
  TestMachine u;
  putCode(u.m, 0, 15, 9, 0, 0);
  step(u.m);
  EXPECT_TRUE(u.host.boxes.empty());
}

TEST(OpcodeMap, MnemonicsAndFlags) {
  const OpTables& t = opTables();
  EXPECT_STREQ(t.main[0x5C].mnemonic, "END");
  EXPECT_STREQ(t.main[0x6D].mnemonic, "EXT");
  EXPECT_STREQ(t.main[0xCD].mnemonic, "JMP @X");
  EXPECT_EQ(t.main[0xCD].flags, OP_OWN_PC | OP_JUMP);
  EXPECT_STREQ(t.main[0x48].mnemonic, "MARK");
  EXPECT_EQ(t.main[0x48].handler, nullptr);
  EXPECT_STREQ(t.main[0xE8].mnemonic, "SOBZ R");
  EXPECT_STREQ(t.group12[16 * 7 + 12].mnemonic, "RTSGO");
  EXPECT_STREQ(t.group12[16 * 14 + 8].mnemonic, "SETPER");
  EXPECT_STREQ(t.group12[16 * 15 + 1].mnemonic, "Unsupported command");
  EXPECT_STREQ(t.group13[10].mnemonic, "CLR R");
  EXPECT_EQ(t.group13[10].flags, OP_OWN_PC);
  // JSM, LOADP and SETPER are rows of the table like every other instruction.
  EXPECT_NE(t.main[0x00].handler, nullptr);
  EXPECT_EQ(t.main[0x00].handler, t.main[0x3F].handler);
  EXPECT_EQ(t.main[0x00].flags, OP_OWN_PC);
  EXPECT_STREQ(t.main[0x5D].mnemonic, "LOADP");
  EXPECT_NE(t.main[0x5D].handler, nullptr);
  EXPECT_EQ(t.main[0x5D].flags, OP_OWN_PC);
  EXPECT_NE(t.group12[16 * 14 + 8].handler, nullptr);
  EXPECT_EQ(t.group12[16 * 14 + 15].handler, t.group12[16 * 14 + 8].handler);
  // The V and A forms of the channel instructions carry the notice flag.
  for (int a1 = 0; a1 < 16; ++a1) {
    const bool notice = a1 == 2 || a1 == 3 || a1 >= 6;
    EXPECT_EQ((t.main[0xF0 + a1].flags & OP_VA_NOTICE) != 0, notice) << a1;
  }
  // Every one-byte and two-byte first byte has an entry (group 4/12 and 4/13 via subtables).
  for (int c = 0; c < 256; ++c) {
    if (c != 0x4C && c != 0x4D) {
      EXPECT_STRNE(t.main[c].mnemonic, "") << c;
    }
  }
}
