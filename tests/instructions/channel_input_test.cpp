// INPS and the A-mode input: zero counts, the state byte, the all-ones
// device, the keyboard transfer and its waits.
#include <gtest/gtest.h>

#include "channel_fixture.h"
#include "case_names.h"
#include "core/indicator.h"
#include "instructions/channel_input.h"

namespace {

// These tests run INPS and the A-mode input codes pass by pass. A block transfer from the keyboard
// spans several steps: the counter stays on the code and transferActive stays set until the last
// key is stored. The pseudo devices 242 and 247 fill the whole buffer in a single step. Devices
// that cannot answer keep the code waiting with a pause on each pass. Cells read 255 after reset,
// which the tests use to spot memory that was not written.
constexpr int kBuf = 3000;

class InpsTest : public ChannelFixture {
 protected:
  // Places INPS with the device number split into its two tetrads, 241 becoming 15 and 1, and the
  // byte count in S9. It also points the buffer at kBuf, so a test that wants another address must
  // set it after this call.
  void inps(int device, int count) {
    put(15, 0, device / 16, device % 16);
    setS(9, count);
    bufferAt(kBuf);
  }
};

class InpsZeroCount : public InpsTest, public ::testing::WithParamInterface<int> {};

// The count is checked before the device, so even 243 and 100 finish at once instead of waiting.
TEST_P(InpsZeroCount, GoesOnWithoutTouchingMemory) {
  inps(GetParam(), 0);
  m.quiet.transferActive = 1;
  step();
  EXPECT_EQ(m.PC, kAt + 2);
  EXPECT_EQ(m.quiet.transferActive, 0);
  EXPECT_EQ(byteAt(kBuf), 255);  // memory as after reset
  EXPECT_EQ(m.ins.deviceCode, 0);
}

INSTANTIATE_TEST_SUITE_P(Devices, InpsZeroCount, ::testing::Values(241, 242, 243, 247, 100), CaseName());

TEST_F(InpsTest, StateByteWithoutAndWithAKey) {
  inps(242, 3);
  step();
  EXPECT_EQ(m.PC, kAt + 2);
  for (int i = 0; i < 3; ++i) EXPECT_EQ(byteAt(kBuf + i), 0x34);
  // The cell after the block must keep its reset value, which catches one byte too many.
  EXPECT_EQ(byteAt(kBuf + 3), 255);
  EXPECT_EQ(m.waitLamp, kLampDark);
  EXPECT_EQ(m.ins.deviceCode, 0);

  inps(242, 3);
  m.stateTetradB = 7;
  typeKey('A');
  step();
  // stateTetradB supplies the high tetrad, and a waiting key adds 8 to the low one: 4 + 8 = 12, so
  // the byte is 0x7C.
  for (int i = 0; i < 3; ++i) EXPECT_EQ(byteAt(kBuf + i), 0x7C);
  EXPECT_EQ(m.terminal.keyBuffer, 'A');  // the key stays
}

TEST_F(InpsTest, AllOnesDevice) {
  inps(247, 2);
  setByte(kBuf, 0);
  setByte(kBuf + 1, 0);
  step();
  EXPECT_EQ(m.PC, kAt + 2);
  EXPECT_EQ(byteAt(kBuf), 255);
  EXPECT_EQ(byteAt(kBuf + 1), 255);
  EXPECT_EQ(m.ins.deviceCode, 0);
}

TEST_F(InpsTest, KeyboardTransferTakesOneKeyPerPass) {
  m.terminal.onLine = 1;
  inps(241, 2);
  step();
  EXPECT_EQ(m.PC, kAt);
  EXPECT_EQ(m.quiet.transferActive, 1);
  EXPECT_EQ(m.waitLamp, kLampLit);
  EXPECT_TRUE(waitingForTerminalKey(m));
  step();  // a pass without a key changes nothing
  EXPECT_EQ(m.PC, kAt);
  typeKey('h');
  // Once a key is held the machine no longer counts as waiting, although the transfer is still
  // active.
  EXPECT_FALSE(waitingForTerminalKey(m));
  step();
  EXPECT_EQ(m.PC, kAt);
  EXPECT_EQ(byteAt(kBuf), 'h');
  EXPECT_EQ(m.terminal.keyBuffer, -1);
  EXPECT_EQ(m.terminal.keyReady, 0);
  typeKey('i');
  step();
  EXPECT_EQ(m.PC, kAt + 2);
  EXPECT_EQ(byteAt(kBuf + 1), 'i');
  EXPECT_EQ(m.quiet.transferActive, 0);
  EXPECT_EQ(m.transferUnlimited, 0);
  EXPECT_EQ(m.waitLamp, kLampDark);
  // A finished keyboard transfer keeps its device code, unlike the pseudo devices, which reset it
  // to 0.
  EXPECT_EQ(m.ins.deviceCode, 241);
  EXPECT_FALSE(waitingForTerminalKey(m));
}

TEST_F(InpsTest, KeyboardTransferHasNoTimeLimit) {
  m.terminal.onLine = 1;
  inps(241, 1);
  step();
  // The clock jumps 1000000 ms ahead between two passes; INPS must still wait, where INPOWS would
  // have given up.
  t.host.now += 1000000;
  step();
  EXPECT_EQ(m.PC, kAt);
  EXPECT_EQ(m.quiet.transferActive, 1);
}

class InpsWaits : public InpsTest, public ::testing::WithParamInterface<int> {};

TEST_P(InpsWaits, StaysOnTheInstruction) {
  inps(GetParam(), 2);  // terminal off line, or a device that never answers
  // Set beforehand to show that a device that is not ready clears the active transfer, even though
  // the code keeps waiting.
  m.quiet.transferActive = 1;
  uint32_t before = t.host.now;
  step();
  EXPECT_EQ(m.PC, kAt);
  EXPECT_GE(t.host.now - before, 40u);
  EXPECT_EQ(m.waitLamp, kLampLit);
  EXPECT_EQ(m.quiet.transferActive, 0);
  EXPECT_EQ(byteAt(kBuf), 255);
}

INSTANTIATE_TEST_SUITE_P(Devices, InpsWaits, ::testing::Values(241, 243, 224), CaseName());

// A key typed while the terminal is off line is held, not lost, and is stored on the first pass
// after it goes on line.
TEST_F(InpsTest, OffLineTerminalWaitsUntilPutOnLine) {
  inps(241, 1);
  typeKey('x');
  step();
  EXPECT_EQ(m.PC, kAt);
  m.terminal.onLine = 1;
  step();
  EXPECT_EQ(m.PC, kAt + 2);
  EXPECT_EQ(byteAt(kBuf), 'x');
}

TEST_F(InpsTest, BufferAddressWrapLightsTheLamp) {
  inps(247, 1);
  setR(10, 32000);  // 32000 + 1024 wraps to 256
  step();
  EXPECT_EQ(byteAt(256), 255);
  EXPECT_EQ(m.overflowLamp, kLampLit);
}

TEST_F(InpsTest, BlockRunningPastTheLastCellWrapsToCellZero) {
  // Pages 0 and 1 show one segment, so the stores are mirrored.
  m.P1 = m.P0;
  m.EqSeg = 6;
  inps(242, 2);
  // This must follow inps, which sets the buffer to kBuf. From cell 32767 the second byte of the
  // block falls on cell 0.
  bufferAt(32767);
  step();
  EXPECT_EQ(m.PC, kAt + 2);
  EXPECT_EQ(byteAt(32767), 0x34);
  EXPECT_EQ(byteAt(0), 0x34);
  EXPECT_EQ(byteAt(8192), 0x34);  // cell 0 mirrored into page 1
  EXPECT_TRUE(t.host.boxes.empty());
}

class ModeA : public ChannelFixture, public ::testing::WithParamInterface<int> {};

TEST_P(ModeA, WaitsForEverWithBlankLines) {
  put(15, GetParam(), 15, 1);
  m.entryActive = 1;
  for (int pass = 0; pass < 3; ++pass) {
    uint32_t before = t.host.now;
    step();
    EXPECT_EQ(m.PC, kAt);
    EXPECT_GE(t.host.now - before, 40u);
  }
  // The entry stays open here, whereas the graphic output codes close it.
  EXPECT_EQ(m.entryActive, 1);  // no endEntry
  EXPECT_EQ(m.waitLamp, kLampLit);
  EXPECT_EQ(m.ins.deviceCode, 2);
  EXPECT_EQ(m.ins.channelByte, 0);
  for (int i = 0; i < 16; ++i) {
    EXPECT_EQ(m.display.indicatorLine1[i], kGlyphBlank);
    EXPECT_EQ(m.display.indicatorLine2[i], kGlyphBlank);
  }
}

// The end of Range is exclusive, so this covers A1 from 8 to 15.
INSTANTIATE_TEST_SUITE_P(AllEight, ModeA, ::testing::Range(8, 16), CaseName());

TEST_F(ChannelFixture, ModeANoticeAsksOnEveryPass) {
  put(15, 8, 15, 1);
  m.detectRare = 1;
  step();
  step();
  ASSERT_EQ(t.host.boxes.size(), 2u);
  EXPECT_EQ(t.host.boxes[0].caption, "mode V or A of inp-out-commands detected. Show again?");
  // The first two passes showed one box each. The third shows another and gets No, which silences
  // the fourth, so the total is 3.
  t.host.answers.push_back(Answer::No);
  step();
  step();
  EXPECT_EQ(t.host.boxes.size(), 3u);
  EXPECT_EQ(m.PC, kAt);
}

TEST_F(ChannelFixture, WaitingForKeyOnlyWhileRunning) {
  m.terminal.onLine = 1;
  put(15, 0, 15, 1);
  // The code in memory is not enough: it must have been executed once and have begun its wait.
  EXPECT_FALSE(waitingForTerminalKey(m));  // not yet executed
  step();
  EXPECT_TRUE(waitingForTerminalKey(m));
  m.machineRunning = 0;
  EXPECT_FALSE(waitingForTerminalKey(m));
  put(15, 1, 15, 1);  // OUTS is not an input
  EXPECT_FALSE(waitingForTerminalKey(m));
  put(4, 12, 14, 6);  // INPOWS from the device in S2
  setS(2, 241);
  step();
  EXPECT_TRUE(waitingForTerminalKey(m));
  // S2 is read anew on each query, so changing the device ends the wait for a key without another
  // step.
  setS(2, 242);
  EXPECT_FALSE(waitingForTerminalKey(m));
}

}  // namespace
