// The channel instructions of group 4: PRINT formats, OUTOWS/OUTOWC,
// INPOWS/INPOWC, graphic output, PAUSER and WTRT.
#include <gtest/gtest.h>

#include <string>

#include "channel_fixture.h"
#include "case_names.h"
#include "channel_temp_dir.h"
#include "core/indicator.h"
#include "core/number.h"
#include "devices/printer.h"
#include "devices/terminal/terminal_text.h"
#include "instructions/channel_input.h"

namespace {

// ---- PRINT w f --------------------------------------------------------------

struct PrintCase {
  double x;
  // In the fixed format w is the number of places before the point and f the number after it, with
  // one more place for the sign. For w = 3 and f = 2 that gives 1 + 3 + 1 + 2 = 7 characters.
  int w, f;
  std::string appended;
};

std::string caseName(const PrintCase& c) { return caseNumber(c.x) + "_w" + std::to_string(c.w) + "_f" + std::to_string(c.f); }

class PrintFormat : public ChannelFixture, public ::testing::WithParamInterface<PrintCase> {};

TEST_P(PrintFormat, AppendsToThePrinterLine) {
  const PrintCase& c = GetParam();
  storeX(m, c.x);
  m.printer.printLine = "ab";
  // Armed beforehand so that the check below can see PRINT disarm it.
  m.printer.printerEndArmed = 1;
  put(4, 11, c.w, c.f);
  step();
  EXPECT_EQ(m.printer.printLine, "ab" + c.appended);
  EXPECT_EQ(m.PC, kAt + 2);
  // PRINT leaves the printer's code 224 behind, whereas OUTOWS resets the device code to 0.
  EXPECT_EQ(m.ins.deviceCode, 224);
  EXPECT_EQ(m.printer.printerEndArmed, 0);
}

// Digits are cut, not rounded: 12.345 with f = 2 prints 12.34. The sign stands right before the
// first printed character, and a zero integer part prints no digit. With f = 0 the point is
// dropped, so -0.25 leaves only its sign. A number too large for w, such as 123 with w = 2, or an
// f of 10 or 12 switches to the exponent form. For w = 10 the code prints f blanks instead of X.
// In the last row only 3 of the 9 requested decimals appear, because the number has 12 digits in
// all.
INSTANTIATE_TEST_SUITE_P(
    Table, PrintFormat,
    ::testing::Values(PrintCase{12.345, 3, 2, "  12.34"}, PrintCase{-0.5, 3, 2, "   -.50"},
                      PrintCase{0, 3, 2, "    .00"}, PrintCase{0.5, 0, 2, " .50"},
                      PrintCase{0.0123, 0, 3, " .012"}, PrintCase{123, 2, 2, " .123000000000 E 03"},
                      PrintCase{7, 10, 5, "     "}, PrintCase{7, 12, 0, ""}, PrintCase{7, 0, 0, ""},
                      PrintCase{0, 2, 0, "   "}, PrintCase{0, 0, 3, " .000"}, PrintCase{123, 3, 0, " 123"},
                      PrintCase{-7, 1, 3, "-7.000"}, PrintCase{0.001234, 2, 5, "   .00123"},
                      PrintCase{1.5e-20, 0, 3, " .000"}, PrintCase{-0.25, 2, 0, "  -"},
                      PrintCase{5, 3, 10, " .500000000000 E 01"},
                      PrintCase{-1.5e-20, 0, 12, "-.150000000000 E-19"},
                      PrintCase{123456789.123, 9, 9, " 123456789.123"}), CaseName());

// The length before printing decides, not the length of the number: at 231 characters even the
// four of " 1.0" are refused, while at 230 they are appended and the line grows to 234.
TEST_F(ChannelFixture, PrintAppendsNothingToAFullLine) {
  storeX(m, 1);
  m.printer.printLine = std::string(231, 'x');
  put(4, 11, 1, 1);
  step();
  EXPECT_EQ(m.printer.printLine.size(), 231u);
  m.printer.printLine.resize(230);
  put(4, 11, 1, 1);
  step();
  EXPECT_EQ(m.printer.printLine, std::string(230, 'x') + " 1.0");
}

// Tabulation is all or nothing against a limit of 250: 246 + 5 = 251 adds no blank, while 245 + 5
// = 250 just fits.
TEST_F(ChannelFixture, TabulationNeedsRoomForAllItsBlanks) {
  m.printer.printLine = std::string(246, 'x');
  put(4, 11, 10, 5);
  step();
  EXPECT_EQ(m.printer.printLine.size(), 246u);
  m.printer.printLine.resize(245);
  put(4, 11, 10, 5);
  step();
  EXPECT_EQ(m.printer.printLine.size(), 250u);
}

TEST_F(ChannelFixture, PrintedNumberReachesTheFileAtTheLineFeed) {
  // The directory must exist before the home key is pressed, since the printer's file is later
  // read from it.
  ScopedTempDir dir;
  printerHomeKey(m);
  storeX(m, 12.345);
  put(4, 11, 3, 2);
  step();
  // Code 0, 10 is the line feed. The number sits in printLine until then, and the file gets it
  // after the heading lines.
  printByte(m, 0, 10);
  EXPECT_EQ(readWholeFile(dir.path() / m.printer.fileName),
            std::string(14, ' ') + "\r\n____tpu_on____\r\n  12.34\r\n");
}

// ---- OUTOWS and OUTOWC -----------------------------------------------------

struct OutCase {
  int device;
  bool onLine;
  bool printer;
  int byte;
  // True when the device took the byte: the counter then moves by 4, past the two-byte code and
  // the two bytes after it. A refusal moves it by 2, so the program can branch on the result.
  bool skips;
  // In this table a refusal lights the lamp only while the terminal is off line, even for device
  // 247. A refusal with the terminal on line leaves it dark.
  int waitLamp;
};

std::string caseName(const OutCase& c) { return "device_" + std::to_string(c.device) + (c.onLine ? "_on_line" : "") + (c.printer ? "_printer" : "") + "_byte_" + std::to_string(c.byte); }

class Outows : public ChannelFixture, public ::testing::WithParamInterface<OutCase> {
 protected:
  // As a fixture member the directory is ready before the test body can press the printer's home
  // key.
  ScopedTempDir dir;
};

TEST_P(Outows, SkipsWhenTheDeviceTakesTheByte) {
  const OutCase& c = GetParam();
  m.terminal.onLine = c.onLine;
  if (c.printer) printerHomeKey(m);
  put(4, 12, 14, 7);
  // OUTOWS takes the device from S2 and the byte from S3.
  setS(2, c.device);
  setS(3, c.byte);
  step();
  EXPECT_EQ(m.PC, kAt + (c.skips ? 4 : 2));
  EXPECT_EQ(m.ins.deviceCode, 0);
  // The byte is recorded in channelByte even when the device refuses it.
  EXPECT_EQ(m.ins.channelByte, c.byte);
  EXPECT_EQ(m.waitLamp, c.waitLamp);
}

constexpr int D = kLampDark, L = kLampLit;
INSTANTIATE_TEST_SUITE_P(
    Table, Outows,
    ::testing::Values(OutCase{241, true, false, 'A', true, D}, OutCase{241, false, false, 'A', false, L},
                      OutCase{247, true, false, 255, true, D}, OutCase{247, true, false, 254, false, D},
                      OutCase{247, false, false, 254, false, L}, OutCase{242, false, false, 1, true, D},
                      OutCase{243, true, false, 1, true, D}, OutCase{208, true, true, 1, true, D},
                      OutCase{208, true, false, 1, false, D}, OutCase{224, true, true, 'A', true, D},
                      OutCase{224, true, false, 'A', false, D}, OutCase{100, true, false, 1, false, D}), CaseName());

TEST_F(ChannelFixture, OutowsShowsTheCharacterOnTheTerminal) {
  m.terminal.onLine = 1;
  put(4, 12, 14, 7);
  setS(2, 241);
  setS(3, 'H');
  step();
  EXPECT_EQ(terminalRowUtf8(m, 0), "H");
  EXPECT_EQ(m.screenChanged, 1);
}

TEST_F(ChannelFixture, OutowsOffLinePausesTenMilliseconds) {
  put(4, 12, 14, 7);
  setS(2, 241);
  uint32_t before = t.host.now;
  step();
  // A refused byte costs exactly 10 ms of host time, which slows down a program that retries in a
  // loop.
  EXPECT_EQ(t.host.now - before, 10u);
  EXPECT_EQ(m.waitLamp, kLampLit);
}

TEST_F(ChannelFixture, OutowsToThePrinterPrintsTheByte) {
  ScopedTempDir dir;
  m.terminal.onLine = 1;
  printerHomeKey(m);
  put(4, 12, 14, 7);
  setS(2, 224);
  setS(3, 97);
  step();
  // printLine holds the printer's own character code, so byte 97 is stored as 0xC0.
  EXPECT_EQ(m.printer.printLine, "\xC0");
}

TEST_F(ChannelFixture, OutowcUsesTheDeviceOfLncn) {
  m.terminal.onLine = 1;
  // With xyTablo set, OUTOWC can go to the X and Y display instead, so the tests of its ordinary
  // output clear the flag first.
  m.xyTablo = 0;
  put(4, 12, 14, 0);  // LNCN
  setS(2, 241);
  step();
  EXPECT_EQ(m.ins.deviceCode, 241);
  put(4, 12, 14, 5);  // OUTOWC
  // S2 is overwritten so that only the code kept by LNCN can lead the byte to the terminal.
  setS(2, 0);
  setS(3, 'Z');
  step();
  EXPECT_EQ(m.PC, kAt + 4);
  EXPECT_EQ(terminalRowUtf8(m, 0), "Z");
  EXPECT_EQ(m.ins.deviceCode, 241);  // kept for the next byte
}

// After a successful byte OUTOWC keeps device 247 for the next one but resets 242 to 0. The second
// half needs no new setS, because S3 still holds 255.
TEST_F(ChannelFixture, OutowcKeepsTheAllOnesDeviceAndClearsTheStateDevice) {
  m.xyTablo = 0;
  m.ins.deviceCode = 247;
  put(4, 12, 14, 5);
  setS(3, 255);
  step();
  EXPECT_EQ(m.PC, kAt + 4);
  EXPECT_EQ(m.ins.deviceCode, 247);
  m.ins.deviceCode = 242;
  put(4, 12, 14, 5);
  step();
  EXPECT_EQ(m.PC, kAt + 4);
  EXPECT_EQ(m.ins.deviceCode, 0);
}

// Like OUTOWS, a refusal here pauses 10 ms and moves on by 2, but it leaves the wait lamp dark and
// keeps the device code.
TEST_F(ChannelFixture, OutowcNotReadyKeepsTheLampDark) {
  m.xyTablo = 0;
  m.ins.deviceCode = 241;  // terminal off line
  put(4, 12, 14, 5);
  uint32_t before = t.host.now;
  step();
  EXPECT_EQ(m.PC, kAt + 2);
  EXPECT_EQ(m.waitLamp, kLampDark);
  EXPECT_EQ(t.host.now - before, 10u);
  EXPECT_EQ(m.ins.deviceCode, 241);
}

TEST_F(ChannelFixture, OutowcWithXyTabloShowsXAndY) {
  // X is 5 so that its first digit can be recognised on the second indicator line.
  storeX(m, 5);
  m.ins.deviceCode = 243;
  put(4, 12, 14, 5);
  int frames = t.host.framesDrawn;
  step();
  EXPECT_EQ(t.host.framesDrawn, frames + 1);
  EXPECT_EQ(m.showWhileRunning, 1);
  EXPECT_EQ(m.showCountdown, 100);
  // The glyphs for a digit with a point are consecutive, so adding 5 to the base gives "5.".
  EXPECT_EQ(m.display.indicatorLine2[1], kGlyphDigitPoint + 5);  // "5."
}

// ---- INPOWS and INPOWC -----------------------------------------------------

struct InCase {
  int device;
  bool printer;
  // Otherwise the byte expected in S3. A printer that is switched on answers 0, which is why 0
  // cannot stand for no answer.
  int s3;  // -1: no answer (P + 2)
};

std::string caseName(const InCase& c) { return "device_" + std::to_string(c.device) + (c.printer ? "_printer" : ""); }

class Inpows : public ChannelFixture, public ::testing::WithParamInterface<InCase> {
 protected:
  ScopedTempDir dir;
};

TEST_P(Inpows, AnswersAtOnceOrGoesOn) {
  const InCase& c = GetParam();
  m.terminal.onLine = 1;
  if (c.printer) printerHomeKey(m);
  put(4, 12, 14, 6);
  setS(2, c.device);
  // 77 is a marker that no device in the table returns, so finding it afterwards proves that S3
  // was not written.
  setS(3, 77);
  // Set in advance to show that an immediate answer, or none at all, also ends a transfer left
  // active.
  m.quiet.transferActive = 1;
  step();
  EXPECT_EQ(m.PC, kAt + (c.s3 >= 0 ? 4 : 2));
  EXPECT_EQ(byteAt(32531), c.s3 >= 0 ? c.s3 : 77);
  EXPECT_EQ(m.ins.deviceCode, 0);
  EXPECT_EQ(m.quiet.transferActive, 0);
}

INSTANTIATE_TEST_SUITE_P(Table, Inpows,
                         ::testing::Values(InCase{247, false, 255}, InCase{243, false, 255},
                                           InCase{242, false, 0x34}, InCase{224, true, 0},
                                           InCase{208, true, 0}, InCase{224, false, -1},
                                           InCase{100, false, -1}), CaseName());

TEST_F(ChannelFixture, InpowsTakesAWaitingKey) {
  m.terminal.onLine = 1;
  put(4, 12, 14, 6);
  setS(2, 241);
  // The key is typed before the first step, so INPOWS finds it at once and no wait begins.
  typeKey('k');
  step();
  EXPECT_EQ(m.PC, kAt + 4);
  EXPECT_EQ(byteAt(32531), 'k');
  EXPECT_EQ(m.terminal.keyBuffer, -1);
  EXPECT_EQ(m.terminal.keyReady, 0);
  EXPECT_EQ(m.waitLamp, kLampDark);
}

TEST_F(ChannelFixture, InpowsWithoutAKeyTimesOutAfterR10Over50Ms) {
  m.terminal.onLine = 1;
  put(4, 12, 14, 6);
  setS(2, 241);
  // The time limit is R10 / 50 in milliseconds, here 5000 / 50 = 100.
  setR(10, 5000);
  uint32_t start = t.host.now;
  step();
  // While it waits, INPOWS stays on its own address and each step is one more look for a key.
  EXPECT_EQ(m.PC, kAt);
  EXPECT_EQ(m.quiet.transferActive, 1);
  EXPECT_EQ(m.waitLamp, kLampLit);
  EXPECT_TRUE(waitingForTerminalKey(m));
  int passes = 1;
  // The bound on passes ends the loop with a failed check instead of hanging if the timeout never
  // comes.
  while (m.PC == kAt && passes < 1000) {
    step();
    ++passes;
  }
  EXPECT_EQ(m.PC, kAt + 2);
  EXPECT_EQ(m.quiet.transferActive, 0);
  // The limit must be exceeded, not just reached, and the last pass may overshoot it by up to 3
  // ms.
  EXPECT_GT(t.host.now - start, 100u);
  EXPECT_LE(t.host.now - start, 103u);
  EXPECT_EQ(byteAt(32531), 255);  // S3 untouched
}

// Two passes go by without a key before one is typed; the next pass stores it, skips and ends the
// transfer well inside the limit.
TEST_F(ChannelFixture, InpowsKeyArrivingDuringTheWait) {
  m.terminal.onLine = 1;
  put(4, 12, 14, 6);
  setS(2, 241);
  setR(10, 5000);
  step();
  step();
  typeKey('q');
  step();
  EXPECT_EQ(m.PC, kAt + 4);
  EXPECT_EQ(byteAt(32531), 'q');
  EXPECT_EQ(m.quiet.transferActive, 0);
}

TEST_F(ChannelFixture, InpowsOffLineLightsTheLampAndPauses) {
  put(4, 12, 14, 6);
  setS(2, 241);
  setR(10, 5000);
  uint32_t before = t.host.now;
  step();
  // Off line, the pass includes a pause of at least 10 ms, and the code still stays on its address
  // instead of giving up.
  EXPECT_GE(t.host.now - before, 10u);
  EXPECT_EQ(m.waitLamp, kLampLit);
  EXPECT_EQ(m.PC, kAt);
}

// INPOWC differs from INPOWS in two ways: device 243 gets no answer, where INPOWS returns 255, and
// the device code is kept after the transfer, so that the next byte can use it.
TEST_F(ChannelFixture, InpowcDoesNotAnswerForTheReadyDeviceAndKeepsTheCode) {
  m.terminal.onLine = 1;
  m.ins.deviceCode = 243;
  put(4, 12, 14, 4);
  step();
  EXPECT_EQ(m.PC, kAt + 2);
  EXPECT_EQ(m.ins.deviceCode, 243);
  m.ins.deviceCode = 247;
  put(4, 12, 14, 4);
  step();
  EXPECT_EQ(m.PC, kAt + 4);
  EXPECT_EQ(byteAt(32531), 255);
  EXPECT_EQ(m.ins.deviceCode, 247);
  m.ins.deviceCode = 241;
  put(4, 12, 14, 4);
  typeKey('r');
  step();
  EXPECT_EQ(m.PC, kAt + 4);
  EXPECT_EQ(byteAt(32531), 'r');
  EXPECT_EQ(m.ins.deviceCode, 241);
}

// ---- GR, PAUSER, WTRT --------------------------------------------------------

TEST_F(ChannelFixture, GraphicOutputWaitsOnItself) {
  // A1 of 9 and 10 are the two graphic codes; they leave device codes 4 and 5.
  for (int a1 : {9, 10}) {
    put(4, a1, 3, 7);
    m.entryActive = 1;
    step();
    // The second step shows that the code repeats itself and does not finish on a later pass.
    step();
    EXPECT_EQ(m.PC, kAt);
    EXPECT_EQ(m.entryActive, 0);
    EXPECT_EQ(m.ins.deviceCode, a1 == 9 ? 4 : 5);
    // The byte is made of the second half of the code: B2 = 3 and A2 = 7 give 0x37.
    EXPECT_EQ(m.ins.channelByte, 0x37);
    EXPECT_EQ(m.waitLamp, kLampLit);
    EXPECT_EQ(m.display.indicatorLine1[5], kGlyphBlank);
    EXPECT_EQ(m.display.indicatorLine2[5], kGlyphBlank);
  }
}

struct PauseCase {
  int usesR10;
  int r10;
  // The pause is R10 / 50 cut to whole milliseconds with a minimum of 4: 100 / 50 = 2 becomes 4,
  // and 250 / 50 = 5 stays 5. Without R10 it is a fixed 4.
  unsigned ms;
};

std::string caseName(const PauseCase& c) { return c.usesR10 ? "R10_" + std::to_string(c.r10) : std::string("fixed"); }

class Pauser : public ChannelFixture, public ::testing::WithParamInterface<PauseCase> {};

TEST_P(Pauser, PausesTheEmulator) {
  m.pauserUsesR10 = GetParam().usesR10;
  put(4, 12, 14, 2);
  // R10 is read raw: its sign bit counts as 32768.
  writeAddressWord(m, 32532, GetParam().r10 & 0x7FFF, GetParam().r10 >> 15);
  uint32_t before = t.host.now;
  step();
  EXPECT_EQ(t.host.now - before, GetParam().ms);
  EXPECT_EQ(m.PC, kAt + 2);
  EXPECT_EQ(m.display.indicatorLine1[3], kGlyphBlank);
}

INSTANTIATE_TEST_SUITE_P(Table, Pauser,
                         ::testing::Values(PauseCase{0, 5000, 4}, PauseCase{1, 5000, 100}, PauseCase{1, 100, 4},
                                           PauseCase{1, 250, 5}, PauseCase{1, 0x8000 + 50, 656}), CaseName());

TEST_F(ChannelFixture, WtrtPausesAndNotices) {
  m.detectRare = 1;
  put(4, 12, 14, 3);
  uint32_t before = t.host.now;
  step();
  EXPECT_GE(t.host.now - before, 2u);
  ASSERT_EQ(t.host.boxes.size(), 1u);
  EXPECT_EQ(t.host.boxes[0].caption, "Command WTRT detected. Show again?");
  // The notice writes each half of the code as B * 100 + A, so 4, 12 appears as 412 and 14, 3 as
  // 1403.
  EXPECT_EQ(t.host.boxes[0].text, "PC = 200 ,  code B1A1 = 412  B2A2 = 1403  detected. Show again?");
}

}  // namespace
