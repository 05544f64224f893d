// The block channel instructions: check bytes of OUTSV/OUTRV and INPSV/INPRV,
// zero counts, the devices that take a block at once and those that wait.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "channel_fixture.h"
#include "case_names.h"
#include "channel_temp_dir.h"
#include "core/indicator.h"
#include "devices/printer.h"
#include "devices/terminal/terminal_text.h"

namespace {

// These tests run block channel instructions on the fixture's machine and check the program
// counter, lamps, buffer bytes and device state. A test lays down the instruction, count and bytes
// with block(), then calls step() for one pass. PC still at kAt means the instruction waits and
// the next pass runs it again; kAt + 2 means it is done. Machine state lasts between steps, so a
// test can change a condition or type a key and then go on with the same transfer. The caseName
// overloads give the parameterised cases their names.
constexpr int kBuf = 5000;

class BlockTest : public ChannelFixture {
 protected:
  // Instruction 15 A1 with the device, the count in S9 or R12 and the bytes at kBuf.
  void block(int A1, int device, int count, const std::vector<int>& bytes = {}) {
    // The device code is split into its two tetrads: 241 goes in as 15 and 1.
    put(15, A1, device / 16, device % 16);
    // Forms from INPR (4) upward take the count from R12, the lower ones from S9, so the register
    // must match the form.
    if (A1 >= 4)
      setR(12, count);
    else
      setS(9, count);
    bufferAt(kBuf);
    // Bytes beyond the given list are not written, so input tests, which pass none, see only what
    // the instruction stored.
    for (size_t i = 0; i < bytes.size(); ++i) setByte(kBuf + static_cast<int>(i), bytes[i]);
  }
};

// The block forms by their A1 tetrad; a parameterised case is named by its form.
enum Form { OUTS = 1, INPSV = 2, OUTSV = 3, INPR = 4, OUTR = 5, INPRV = 6, OUTRV = 7 };

// The table is indexed by the tetrad itself; slot 0 only fills the gap, since the forms begin at
// 1. A new form needs its name at the matching position.
std::string caseName(Form f) {
  static const char* const names[] = {"", "OUTS", "INPSV", "OUTSV", "INPR", "OUTR", "INPRV", "OUTRV"};
  return names[f];
}

TEST(BlockChecksum, IsTheComplementOfTheExclusiveOr) {
  TestMachine t;
  channel::storeCellByte(t.m, 10, 0x41);
  channel::storeCellByte(t.m, 11, 0x42);
  // 0x41 ^ 0x42 = 3, and 255 - 3 = 252.
  EXPECT_EQ(channel::blockChecksum(t.m, 10, 2), 252);
  EXPECT_EQ(channel::blockChecksum(t.m, 10, 1), 255 - 0x41);
  // These two bytes differ in all eight bits, so their exclusive or is 255 and the check byte 0.
  channel::storeCellByte(t.m, 32767, 0x0F);
  channel::storeCellByte(t.m, 0, 0xF0);
  EXPECT_EQ(channel::blockChecksum(t.m, 32767, 2), 0);  // wraps to cell 0
}

struct ZeroCase {
  Form A1;
  bool lampLit;
};

std::string caseName(const ZeroCase& c) { return caseName(c.A1); }

class BlockZeroCount : public BlockTest, public ::testing::WithParamInterface<ZeroCase> {};

TEST_P(BlockZeroCount, GoesOnAtOnce) {
  // The input forms are the even tetrads 2, 4 and 6.
  const bool input = GetParam().A1 % 2 == 0;
  block(GetParam().A1, 241, 0);
  // An input clears a transfer in progress (one without a limit here, so
  // that the run loop's own end of timed transfers stays out of the way).
  m.quiet.transferActive = input;
  m.transferUnlimited = input;
  step();
  EXPECT_EQ(m.PC, kAt + 2);
  // With no bytes to move, the V forms still light the lamp, while the plain forms leave it dark.
  EXPECT_EQ(m.overflowLamp, GetParam().lampLit ? kLampLit : kLampDark);
  EXPECT_EQ(m.quiet.transferActive, 0);
}

INSTANTIATE_TEST_SUITE_P(Forms, BlockZeroCount,
                         ::testing::Values(ZeroCase{OUTS, false}, ZeroCase{INPSV, true}, ZeroCase{OUTSV, true},
                                           ZeroCase{INPR, false}, ZeroCase{OUTR, false}, ZeroCase{INPRV, true},
                                           ZeroCase{OUTRV, true}), CaseName());

TEST_F(BlockTest, OutsvSendsTheCheckByteToTheTerminal) {
  m.terminal.onLine = 1;
  block(OUTSV, 241, 2, {0x41, 0x42});
  step();
  EXPECT_EQ(m.PC, kAt + 2);
  EXPECT_EQ(m.ins.channelByte, 252);
  EXPECT_EQ(m.ins.deviceCode, 241);
  EXPECT_EQ(m.waitLamp, kLampDark);
  // The check byte is sent as a third character, which is why the row is compared over its first
  // two columns only.
  EXPECT_EQ(m.terminal.cursorCol, 3);  // A, B and the check byte
  EXPECT_EQ(terminalRowUtf8(m, 0).substr(0, 2), "AB");
}

TEST_F(BlockTest, OutrvSendsTheCheckByteToThePrinter) {
  // The printed file is read back from this directory, so it must exist before the printer is
  // used.
  ScopedTempDir dir;
  printerHomeKey(m);
  // The 10 ends the line, so AB is already in the file when the check byte arrives; that byte
  // starts a new line and stays in printLine.
  block(OUTRV, 224, 3, {0x41, 0x42, 10});
  step();
  EXPECT_EQ(m.PC, kAt + 2);
  EXPECT_EQ(m.ins.deviceCode, 0);
  // Check byte 255 - (0x41 ^ 0x42 ^ 10) = 246: code 118 without the top bit, a Cyrillic capital.
  EXPECT_EQ(m.printer.printLine, "\xC6");
  EXPECT_EQ(readWholeFile(dir.path() / m.printer.fileName),
            std::string(14, ' ') + "\r\n____tpu_on____\r\nAB\r\n");
}

TEST_F(BlockTest, OutsToTheTerminalOffLineWaitsUntilOnLine) {
  block(OUTS, 241, 1, {'Q'});
  uint32_t before = t.host.now;
  step();
  EXPECT_EQ(m.PC, kAt);
  EXPECT_EQ(m.waitLamp, kLampLit);
  // A waiting pass lets the host clock advance by at least 40.
  EXPECT_GE(t.host.now - before, 40u);
  m.terminal.onLine = 1;
  // Nothing is laid down again: the same instruction at kAt is repeated and now finds the terminal
  // on line.
  step();
  EXPECT_EQ(m.PC, kAt + 2);
  EXPECT_EQ(terminalRowUtf8(m, 0), "Q");
  EXPECT_EQ(m.ins.deviceCode, 0);
}

TEST_F(BlockTest, OutsToThePrinterSwitchedOffWaits) {
  // Unlike the OUTRV printer test, printerHomeKey is not called here, so device 224 keeps the
  // instruction waiting.
  block(OUTS, 224, 1, {'Q'});
  step();
  EXPECT_EQ(m.PC, kAt);
  block(OUTS, 208, 1, {'Q'});
  step();
  EXPECT_EQ(m.PC, kAt);
}

struct AllOnesCase {
  int A1;
  std::vector<int> bytes;
  bool done;
  bool blanks;  // lines blanked while waiting
};

std::string caseName(const AllOnesCase& c) { return "A1_" + std::to_string(c.A1) + "_bytes_" + [&] { std::string s; for (int b : c.bytes) s += std::to_string(b) + "_"; return s; }(); }

class OutputToAllOnes : public BlockTest, public ::testing::WithParamInterface<AllOnesCase> {};

// A single byte other than 255, wherever it stands in the block, keeps the whole instruction
// waiting.
TEST_P(OutputToAllOnes, AcceptsOnlyBytesOfAllOnes) {
  const AllOnesCase& c = GetParam();
  block(c.A1, 247, static_cast<int>(c.bytes.size()), c.bytes);
  // The 7 is a mark: it survives unless the waiting pass blanks the line.
  m.display.indicatorLine1[4] = 7;
  step();
  EXPECT_EQ(m.PC, kAt + (c.done ? 2 : 0));
  EXPECT_EQ(m.ins.deviceCode, 0);
  EXPECT_EQ(m.waitLamp, c.done ? kLampDark : kLampLit);
  EXPECT_EQ(m.display.indicatorLine1[4], c.blanks ? kGlyphBlank : 7);
}

// Of the three waiting rows, OUTS is the one that leaves the display alone. In the second row the
// wrong byte stands between two good ones, so checking just the first or last byte would not be
// enough.
INSTANTIATE_TEST_SUITE_P(Table, OutputToAllOnes,
                         ::testing::Values(AllOnesCase{OUTR, {255, 255, 255}, true, false},
                                           AllOnesCase{OUTR, {255, 0, 255}, false, true},
                                           AllOnesCase{OUTS, {0}, false, false},
                                           AllOnesCase{OUTSV, {255, 1}, false, true},
                                           AllOnesCase{OUTRV, {255}, true, false}), CaseName());

class OutputToReadyDevices : public BlockTest, public ::testing::WithParamInterface<Form> {};

TEST_P(OutputToReadyDevices, AcceptTheBlockAtOnce) {
  block(GetParam(), 242, 2, {1, 2});
  step();
  EXPECT_EQ(m.PC, kAt + 2);
  block(GetParam(), 243, 2, {1, 2});
  step();
  EXPECT_EQ(m.PC, kAt + 2);
  EXPECT_EQ(m.ins.deviceCode, 0);
}

INSTANTIATE_TEST_SUITE_P(Forms, OutputToReadyDevices, ::testing::Values(OUTS, OUTSV, OUTR, OUTRV), CaseName());

TEST_F(BlockTest, OutputToAnUnknownDeviceWaits) {
  // With the terminal on line, the wait can come only from device code 100.
  m.terminal.onLine = 1;
  block(OUTR, 100, 1, {1});
  step();
  EXPECT_EQ(m.PC, kAt);
  EXPECT_EQ(m.waitLamp, kLampLit);
  // The code stays in deviceCode here, whereas a refused block to 247 leaves 0.
  EXPECT_EQ(m.ins.deviceCode, 100);
}

struct CheckCase {
  int count;
  int device;
  bool lampLit;
};

std::string caseName(const CheckCase& c) { return "count_" + std::to_string(c.count) + "_device_" + std::to_string(c.device); }

class InpsvCheck : public BlockTest, public ::testing::WithParamInterface<CheckCase> {};

TEST_P(InpsvCheck, ComparesTheReceivedCheckByte) {
  const CheckCase& c = GetParam();
  block(INPSV, c.device, c.count);
  step();
  EXPECT_EQ(m.PC, kAt + 2);
  EXPECT_EQ(m.overflowLamp, c.lampLit ? kLampLit : kLampDark);
  EXPECT_EQ(byteAt(kBuf), c.device == 247 ? 255 : 0x34);
  // The received check byte is compared but not stored. From 247 it would be 255 as well, so the
  // rows for 242 are the ones that would show it landing here.
  EXPECT_EQ(byteAt(kBuf + c.count), 255);  // nothing past the block
  EXPECT_EQ(m.ins.deviceCode, 0);
}

// Device 247 gives 255 for each byte. Two of them cancel to 0, whose complement 255 equals the
// received check byte; a single one needs 0, so the lamp lights.
INSTANTIATE_TEST_SUITE_P(Table, InpsvCheck,
                         ::testing::Values(CheckCase{2, 247, false}, CheckCase{1, 247, true},
                                           CheckCase{1, 242, true}, CheckCase{2, 242, true},
                                           CheckCase{3, 242, true}), CaseName());

TEST_F(BlockTest, InprFromTheKeyboardOverSeveralPasses) {
  m.terminal.onLine = 1;
  block(INPR, 241, 3);
  // Each key takes two passes: the first finds none and waits, the second stores the one just
  // typed.
  for (int key : {'a', 'b'}) {
    step();
    EXPECT_EQ(m.PC, kAt);
    typeKey(key);
    step();
  }
  EXPECT_EQ(m.PC, kAt);
  // The transfer stays active between passes, so the next key goes to the next cell instead of
  // starting the block over.
  EXPECT_EQ(m.quiet.transferActive, 1);
  typeKey('c');
  step();
  EXPECT_EQ(m.PC, kAt + 2);
  EXPECT_EQ(byteAt(kBuf), 'a');
  EXPECT_EQ(byteAt(kBuf + 1), 'b');
  EXPECT_EQ(byteAt(kBuf + 2), 'c');
  EXPECT_EQ(m.quiet.transferActive, 0);
  // Input from the keyboard leaves its code in deviceCode, while the inputs from 242 and 247 above
  // leave 0.
  EXPECT_EQ(m.ins.deviceCode, 241);
  EXPECT_EQ(m.overflowLamp, kLampDark);
}

struct KeyCheckCase {
  int k1, k2, k3;
  bool lampLit;
};

std::string caseName(const KeyCheckCase& c) { return "keys_" + std::to_string(c.k1) + "_" + std::to_string(c.k2) + "_" + std::to_string(c.k3); }

class InprvCheck : public BlockTest, public ::testing::WithParamInterface<KeyCheckCase> {};

TEST_P(InprvCheck, TheThirdKeyIsOnlyCompared) {
  const KeyCheckCase& c = GetParam();
  m.terminal.onLine = 1;
  block(INPRV, 241, 2);
  // The count is 2 but three keys are needed: PC must still be at kAt before the third, which is
  // the check byte.
  for (int key : {c.k1, c.k2, c.k3}) {
    EXPECT_EQ(m.PC, kAt);
    typeKey(key);
    step();
  }
  EXPECT_EQ(m.PC, kAt + 2);
  EXPECT_EQ(byteAt(kBuf), c.k1);
  EXPECT_EQ(byteAt(kBuf + 1), c.k2);
  EXPECT_EQ(byteAt(kBuf + 2), 255);
  EXPECT_EQ(m.overflowLamp, c.lampLit ? kLampLit : kLampDark);
}

// The check byte for 0x41, 0x42 is 252, so 251 lights the lamp. In the last row 0x30 ^ 0x31 = 1
// needs 254: the exclusive or without its complement is not accepted.
INSTANTIATE_TEST_SUITE_P(Table, InprvCheck,
                         ::testing::Values(KeyCheckCase{0x41, 0x42, 252, false}, KeyCheckCase{0x41, 0x42, 251, true},
                                           KeyCheckCase{0, 0, 255, false}, KeyCheckCase{0x30, 0x31, 0x01, true}), CaseName());

class InputWaits : public BlockTest, public ::testing::WithParamInterface<Form> {};

TEST_P(InputWaits, ForAnUnknownDeviceOrOffLine) {
  // Terminal 241 waits because onLine is not set here; 243 takes output at once but has no input
  // to give.
  for (int device : {241, 243}) {
    block(GetParam(), device, 2);
    // Both marks are set again for each device, since the pass clears the transfer and the V forms
    // blank the line.
    m.quiet.transferActive = 1;
    m.display.indicatorLine2[2] = 7;
    uint32_t before = t.host.now;
    step();
    EXPECT_EQ(m.PC, kAt);
    EXPECT_EQ(m.quiet.transferActive, 0);
    EXPECT_GE(t.host.now - before, 40u);
    EXPECT_EQ(m.display.indicatorLine2[2], GetParam() == INPR ? 7 : kGlyphBlank);
  }
}

INSTANTIATE_TEST_SUITE_P(Forms, InputWaits, ::testing::Values(INPSV, INPR, INPRV), CaseName());

TEST_F(BlockTest, VFormsNoticeUnderRareDetection) {
  m.detectRare = 1;
  block(OUTSV, 243, 1);
  step();
  // The plain form must add no notice, so exactly one box is left from the two instructions.
  block(OUTR, 243, 1);
  step();
  ASSERT_EQ(t.host.boxes.size(), 1u);
  EXPECT_EQ(t.host.boxes[0].caption, "mode V or A of inp-out-commands detected. Show again?");
}

TEST_F(BlockTest, RCountIsTheMagnitudeOfR12) {
  block(INPR, 247, 0);
  // This must follow block(), which puts 0 in R12; cell 32536 is R12's own word, and the last
  // argument gives the sign.
  writeAddressWord(m, 32536, 3, 1);  // -3: magnitude 3
  step();
  EXPECT_EQ(m.PC, kAt + 2);
  EXPECT_EQ(byteAt(kBuf + 2), 255);
  setByte(kBuf + 3, 0);
  EXPECT_EQ(byteAt(kBuf + 3), 0);
}

}  // namespace
