// The byte channel: OUTO to the terminal, the printer and the all-ones device,
// INPO from the pseudo devices and the terminal's keys.
#include "channel_fixture.h"
#include "channel_temp_dir.h"
#include "devices/printer.h"
#include "devices/terminal/terminal_text.h"
#include "instructions/channel_input.h"

namespace {

// These tests run single OUTO and INPO codes through the emulated machine and read the outcome
// from the program counter, the lamps and the buffer cell. A code is placed at kAt with put and
// executed with step. A counter still at kAt means the transfer did not finish and the next step
// runs the same code again, while kAt + 2 means the two-byte code is done.
class ByteChannel : public ChannelFixture {};

constexpr int kOutoB1 = 14, kOutoA1 = 1, kInpoA1 = 0;

}  // namespace

TEST_F(ByteChannel, OutoToTheTerminalNeedsTheLine) {
  bufferAt(3000);
  setByte(3000, 'H');
  put(kOutoB1, kOutoA1, 15, 1);  // device 241
  step();
  EXPECT_EQ(m.PC, kAt);  // off line: waits
  EXPECT_EQ(m.waitLamp, kLampLit);
  m.terminal.onLine = 1;
  step();
  EXPECT_EQ(m.PC, kAt + 2);
  EXPECT_EQ(terminalRowUtf8(m, 0).substr(0, 1), "H");
  EXPECT_EQ(m.ins.deviceCode, 0);
}

TEST_F(ByteChannel, OutoAllOnesDeviceTakesOnly255) {
  bufferAt(3000);
  setByte(3000, 254);
  put(kOutoB1, kOutoA1, 15, 7);  // device 247
  step();
  EXPECT_EQ(m.PC, kAt);
  setByte(3000, 255);
  step();
  EXPECT_EQ(m.PC, kAt + 2);
}

TEST_F(ByteChannel, OutoToThePrinter) {
  ScopedTempDir dir;
  bufferAt(3000);
  setByte(3000, 'A');
  put(kOutoB1, kOutoA1, 14, 0);  // device 224
  step();
  EXPECT_EQ(m.PC, kAt);  // printer off: not ready
  printerHomeKey(m);
  step();
  EXPECT_EQ(m.PC, kAt + 2);
  EXPECT_EQ(m.printer.printLine, "A");
}

TEST_F(ByteChannel, InpoPseudoDevicesAndStateByte) {
  struct Case {
    int b2, a2, expected;
  };
  // The two tetrads select the device: 15, 2 is 15 * 16 + 2 = 242, whose state byte is 16 * 3 + 4
  // = 52. Devices 247 and 243 both deliver 255.
  const Case cases[] = {{15, 7, 255}, {15, 3, 255}, {15, 2, 16 * 3 + 4}};
  for (const auto& c : cases) {
    bufferAt(3000);
    // Clearing the cell first shows that the 255 comes from INPO and was not there already.
    setByte(3000, 0);
    put(kOutoB1, kInpoA1, c.b2, c.a2);
    step();
    EXPECT_EQ(m.PC, kAt + 2) << c.b2 << " " << c.a2;
    EXPECT_EQ(byteAt(3000), c.expected);
    EXPECT_EQ(m.waitLamp, kLampDark);
  }
}

TEST_F(ByteChannel, InpoWaitsForATerminalKey) {
  bufferAt(3000);
  put(kOutoB1, kInpoA1, 15, 1);
  m.terminal.onLine = 1;
  step();
  EXPECT_EQ(m.PC, kAt);
  EXPECT_EQ(m.quiet.transferActive, 1);
  EXPECT_TRUE(waitingForTerminalKey(m));
  typeKey('Q');
  step();
  EXPECT_EQ(m.PC, kAt + 2);
  EXPECT_EQ(byteAt(3000), 'Q');
  // A value of -1 means that no key is held, so the transfer consumed the key.
  EXPECT_EQ(m.terminal.keyBuffer, -1);
  EXPECT_EQ(m.quiet.transferActive, 0);
}

TEST_F(ByteChannel, CellPastTheLastWrapsWithTheLamp) {
  setR(10, 32767);  // 32767 + BD 1024 runs past the last cell
  put(kOutoB1, kInpoA1, 15, 7);
  step();
  // The buffer address is taken modulo 32768: 32767 + 1024 = 33791, which lands in cell 1023.
  EXPECT_EQ(byteAt((32767 + 1024) % 32768), 255);
  EXPECT_EQ(m.overflowLamp, kLampLit);
}
