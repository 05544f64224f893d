// The WAV device behind INPO and OUTO: the parameter registers, the sixteen
// commands with their messages and stops, the converter, the m-code reader,
// the safe rules at the edges of the buffer and of memory, and the release of
// the device by U, the reset and the orderly close.
#include <gtest/gtest.h>

#include "core/memory.h"
#include "devices/wav/data_codes.h"
#include "devices/wav/wav_internal.h"
#include "frontend/front_end.h"
#include "frontend/window_procedure.h"
#include "wav_test_support.h"

namespace {

using namespace wavtest;

class WavDevice : public WavFixture {};

TEST_F(WavDevice, CodesWaitWhileTheDeviceIsOffAndAnswerOnceItIsOn) {
  m.wavDeviceOn = 0;
  EXPECT_FALSE(outo(171, 42));
  EXPECT_EQ(m.waitLamp, kLampLit);
  EXPECT_EQ(inpo(171), -1);
  m.wavDeviceOn = 1;
  EXPECT_TRUE(outo(171, 42));
  EXPECT_EQ(m.wav.wavParam[1], 42);
  EXPECT_EQ(inpo(171), 42);
  EXPECT_EQ(m.waitLamp, kLampDark);
  EXPECT_EQ(m.ins.deviceCode, 171);  // INPO keeps the code
}

TEST_F(WavDevice, CommandsOutsideOneToSixteenArePassedOver) {
  for (int c : {0, 17, 255}) {
    EXPECT_TRUE(outo(174, c)) << c;
    EXPECT_EQ(m.wav.wavCommand, c);
  }
  EXPECT_TRUE(t.host.boxes.empty());
}

TEST_F(WavDevice, SetDMKeepsTheBitWholeOrOnlyShowsTheValues) {
  EXPECT_TRUE(command(2, 0, 200));
  EXPECT_EQ(m.wav.dC, 77u);
  EXPECT_EQ(m.wav.dM, 200u);
  EXPECT_EQ(m.wav.dm, 100u);
  EXPECT_EQ(lastBox().text, " dF  =  23 , dC = 77 , dM = 200 . ");
  EXPECT_EQ(lastBox().caption, " Info ");
  EXPECT_TRUE(command(2, 0, 40));
  EXPECT_EQ(m.wav.dM, 200u);
}

TEST_F(WavDevice, ReadBackTimingAndCount) {
  EXPECT_TRUE(command(3, 0, 5));
  EXPECT_EQ(m.wav.readStep, 5u);
  EXPECT_EQ(inpo(170), 0);
  EXPECT_EQ(inpo(171), 23);
  EXPECT_EQ(inpo(172), 0);
  EXPECT_EQ(inpo(173), 65);
  EXPECT_TRUE(command(7, 9, 9, 9, 9));
  EXPECT_EQ(m.wav.wavParam[0] + m.wav.wavParam[1] + m.wav.wavParam[2] + m.wav.wavParam[3], 0);  // no buffer
  openBinary(std::string(300, '\x01'));
  EXPECT_TRUE(command(7));
  EXPECT_EQ(inpo(170), 1);
  EXPECT_EQ(inpo(171), 44);
  EXPECT_EQ(inpo(172), 0);
  EXPECT_EQ(inpo(173), 0);
}

TEST_F(WavDevice, PulseValueIsSignAndMagnitude) {
  openText("1\n2\n");
  EXPECT_TRUE(command(11));
  EXPECT_EQ(m.wav.pulseBase, 18u);
  EXPECT_TRUE(command(5, 0x83, 0xE8));
  EXPECT_EQ(m.wav.buffer.data()[18], -1000);
  EXPECT_EQ(m.wav.pulseCount, 1u);
}

TEST_F(WavDevice, PulseValuesNeedABufferAndAnEncoding) {
  EXPECT_FALSE(command(5, 1, 1));
  EXPECT_EQ(lastBox().text, " There is no buffer with txt-data. ");
  EXPECT_EQ(lastBox().caption, " Stop machine ");
  EXPECT_EQ(m.machineRunning, 0);
  EXPECT_EQ(m.PC, kAt);
  openText("1\n2\n");
  EXPECT_FALSE(command(5, 1, 1));
  EXPECT_EQ(lastBox().text, " Ustroistvo is not ready.\n Do command 4 or 8 - 12 before. ");
}

TEST_F(WavDevice, PulseTableBeyondItsRoomIsRefusedNotWrittenPastTheBuffer) {
  openText("1\n2\n");
  ASSERT_TRUE(command(4));
  for (int i = 0; i < 9984; ++i) ASSERT_TRUE(outo(174, 5)) << i;
  EXPECT_EQ(m.wav.pulseCount, 9984u);
  EXPECT_EQ(m.wav.readPos, m.wav.buffer.size());
  EXPECT_FALSE(outo(174, 5));
  EXPECT_EQ(lastBox().text, " Ustroistvo is not ready.\n No room for pulse value 9985 .\n Do command 4 or 8 - 12 again. ");
  EXPECT_EQ(lastBox().caption, " Stop machine ");
  EXPECT_EQ(m.wav.pulseCount, 9984u);
}

TEST_F(WavDevice, WriteRefusesWithoutEncodingPulsesOrBuffer) {
  EXPECT_FALSE(command(6));
  EXPECT_EQ(lastBox().text, " Ustroistvo is not ready.\n Do command 4 or 8 - 12 and 5 before. ");
  ASSERT_TRUE(command(8));
  EXPECT_FALSE(command(6));
  EXPECT_EQ(lastBox().text, " Ustroistvo is not ready.\n Do command 5 before. ");
  // With a pulse count left from a reset but no buffer: the question, then the refusal.
  m.wav.pulseCount = 3;
  t.host.answers.push_back(Answer::Yes);
  EXPECT_FALSE(command(6, 0, 10));
  EXPECT_EQ(t.host.boxes[t.host.boxes.size() - 2].caption, " Yes - create WAV-file,  No - Stop. ");
  EXPECT_EQ(t.host.boxes[t.host.boxes.size() - 2].text,
            " dF  =  3 , dC = 10 , dM = 26 . \n Sample rate = 44100 . \n Start convert txt-data to m-code-WAV ? ");
  EXPECT_EQ(lastBox().text, " There is no buffer with txt-data. ");
}

TEST_F(WavDevice, WriteAnsweredNoStops) {
  openText("1\n2\n");
  ASSERT_TRUE(command(9));
  ASSERT_TRUE(command(5, 3, 232));
  t.host.answers.push_back(Answer::No);
  EXPECT_FALSE(command(6, 0, 4));
  EXPECT_EQ(lastBox().text,
            " dF  =  1 , dC = 4 , dm = 5 . \n Sample rate = 44100 ,  dP = 20\u00B7dm .  \n Start convert txt-data to "
            "2ch-d3-28-WAV ? ");
  EXPECT_EQ(m.machineRunning, 0);
}

TEST_F(WavDevice, PulseTableLongerThanTheBufferHoldsIsRefused) {
  // Command 1 answered No still sets dF and the pulse count (here 65535):
  // command 6 would read that many pulse values behind the codes.
  openText("1\n2\n");
  ASSERT_TRUE(command(11));
  t.host.answers = {Answer::No};
  ASSERT_TRUE(command(1, 255, 255));
  EXPECT_EQ(m.wav.pulseCount, 65535u);
  t.host.answers = {Answer::Yes};
  EXPECT_FALSE(command(6, 0, 1));
  EXPECT_EQ(lastBox().text, " Ustroistvo is not ready.\n Do command 4 or 8 - 12 and 5 before. ");
  EXPECT_EQ(m.machineRunning, 0);
}

TEST_F(WavDevice, ChannelAndPauseSettings) {
  EXPECT_TRUE(command(15, 0, 0, 0, 101));
  EXPECT_EQ(lastBox().text, " wav0:  channel 1  \n wav1:  channel 0 \n sign0: +1 ,  sign1: -1 ");
  EXPECT_EQ(lastBox().caption, " 2-ch-d3-28-wav info: ");
  EXPECT_TRUE(command(15, 0, 0, 0, 200));
  EXPECT_EQ(m.wav.channelSetting, 111);
  EXPECT_TRUE(command(16, 0, 0, 7));
  EXPECT_EQ(lastBox().text, " old pause:  dP = 20 \u00B7 dm \n new pause:  dP = 7 \u00B7 dm ");
  EXPECT_EQ(m.wav.pauseFrames, 7u * 88);
  EXPECT_TRUE(command(16, 0, 0, 0));
  EXPECT_EQ(m.wav.dP, 20u);
}

TEST_F(WavDevice, ConverterTogglesTheLevelAtEveryPulse) {
  // Examined samples are 1, 3, ...: the pulse at 3 flips the level and holds
  // it over dF + 2 = 4 samples; examining goes on at 8, 10, 12, where the next
  // pulse flips it back. The value 9 at 0 is never looked at.
  std::vector<int32_t> b = {9, 0, 0, 500, 0, 0, 0, 0, 0, 0, 0, 0, 3, 0, 0, 0, 0, 0};
  convertScodeToMcode(b.data(), static_cast<uint32_t>(b.size()), 2);
  EXPECT_EQ(b, (std::vector<int32_t>{-32000, -32000, -32000, 32000, 32000, 32000, 32000, 32000, 32000, 32000, 32000,
                                     32000, -32000, -32000, -32000, -32000, -32000, -32000}));
  // A pulse on an unexamined sample (2) is passed over.
  std::vector<int32_t> a = {0, 0, 800, 0, 0};
  convertScodeToMcode(a.data(), 5, 2);
  EXPECT_EQ(a, (std::vector<int32_t>{-32000, -32000, -32000, -32000, -32000}));
  std::vector<int32_t> c = {0, 0, 0, 7, 0, 0, 0, 0, 0, 0};
  convertScodeToMcode(c.data(), static_cast<uint32_t>(c.size()), 1);
  EXPECT_EQ(c, (std::vector<int32_t>{-32000, -32000, -32000, 32000, 32000, 32000, 32000, 32000, 32000, 32000}));
}

TEST_F(WavDevice, ConverterCommandAsksAndNeedsABuffer) {
  t.host.answers.push_back(Answer::No);
  EXPECT_TRUE(command(1, 0, 30));
  EXPECT_EQ(lastBox().text, " dF  =  30 , dC = 65 , dM = 190 . \n Transform s-code to m-code ? ");
  EXPECT_EQ(lastBox().caption, " Convertor s-code --> m-code ");
  t.host.answers.push_back(Answer::Yes);
  EXPECT_FALSE(command(1));
  EXPECT_EQ(lastBox().text, " There is no buffer with wav-data. ");
  EXPECT_EQ(lastBox().caption, " Stop machine. ");
  openWav(wavBytes({0, 900, 0, 0, 0, 0, 0, 0}));
  t.host.answers.push_back(Answer::Yes);
  EXPECT_TRUE(command(1, 0, 1));
  EXPECT_EQ(m.wav.buffer.data()[2], 32000);
  EXPECT_EQ(m.wav.buffer.data()[m.wav.buffer.size() - 1], 32000);
  EXPECT_EQ(m.wav.readPos, 0u);
}

TEST_F(WavDevice, ReaderOnAnEmptyBufferDeliversZerosThenFails) {
  openWav(wavBytes(std::vector<int16_t>(100, 0)));
  t.host.answers.push_back(Answer::Yes);
  int bits = 0;
  for (;;) {
    const int b = inpo(174);
    ASSERT_EQ(b, 0);
    ++bits;
    if (m.machineRunning == 0) break;
    ASSERT_LT(bits, 20000);
  }
  EXPECT_EQ(t.host.boxes.at(t.host.boxes.size() - 2).text, " dF  =  23 ,  dM  =  176 , Step = 2 ");
  EXPECT_EQ(lastBox().text, " Loading failed. ");
  EXPECT_EQ(m.wav.readPos, 0u);
  // Buffer of 10 100 values read from 2 in steps of 2 fails once 9100 is passed.
  EXPECT_EQ(bits, 4549);
}

TEST_F(WavDevice, ReaderAnsweredNoStopsOnTheInstruction) {
  openWav(wavBytes({1, 2}));
  t.host.answers.push_back(Answer::No);
  EXPECT_EQ(inpo(174), -1);
  EXPECT_EQ(m.machineRunning, 0);
  EXPECT_EQ(lastBox().caption, "Yes - load m-code,  No - Stop ");
  releaseWavDevice(m);
  m.wavDeviceOn = 1;
  EXPECT_EQ(inpo(174), -1);
  EXPECT_EQ(lastBox().text, " There is no buffer with wav-data. ");
}

TEST_F(WavDevice, ReaderFollowsLevelsAndJumpsAtAChange) {
  // Levels: 8 samples high, 8 low, then high again; dM = 8 through dF = 1, dC = 3.
  std::vector<int16_t> s;
  for (int i = 0; i < 8; ++i) s.push_back(1000);
  for (int i = 0; i < 8; ++i) s.push_back(-1000);
  for (int i = 0; i < 8; ++i) s.push_back(1000);
  openWav(wavBytes(s));
  m.wav.dF = 1;
  m.wav.dC = 3;
  m.wav.dM = 8;
  ASSERT_TRUE(command(3, 0, 4));  // step 4
  t.host.answers.push_back(Answer::Yes);
  EXPECT_EQ(inpo(174), 1);  // at 2; ahead at 6 is high too
  EXPECT_EQ(m.wav.readPos, 6u);
  EXPECT_EQ(inpo(174), 1);  // at 6; ahead at 10 is low: the next step jumps 3/4 of a bit more
  EXPECT_EQ(m.wav.readPos, 10u);
  EXPECT_EQ(m.wav.readExtra, 6u);
  EXPECT_EQ(inpo(174), 0);  // at 10
  EXPECT_EQ(m.wav.readPos, 20u);
  EXPECT_EQ(inpo(174), 1);  // at 20
}

TEST_F(WavDevice, ReaderLookAheadNeverLeavesTheBuffer) {
  openWav(wavBytes({5, 5, 5}));
  ASSERT_TRUE(command(3, 255, 255));  // step 65535, far past the 10 003 values
  t.host.answers.push_back(Answer::Yes);
  EXPECT_EQ(inpo(174), 1);
  EXPECT_EQ(lastBox().text, " Loading failed. ");
  // A position moved to the very end by pulse values reads as 0 and fails.
  ASSERT_TRUE(command(3, 0, 2));
  m.machineRunning = 1;
  m.wav.readPos = m.wav.buffer.size();
  EXPECT_EQ(inpo(174), 0);
  EXPECT_EQ(lastBox().text, " Loading failed. ");
}

TEST_F(WavDevice, CellAboveMemoryWrapsAndLightsTheOverflowLamp) {
  // R10 = 32767 and BD = 1024: the cell is 1023.
  writeAddressWord(m, 32532, 32767, 0);
  m.overflowLamp = kLampDark;
  channel::storeCellByte(m, 1023, 77);
  channelOp(1, 172);
  EXPECT_EQ(m.wav.wavParam[2], 77);
  EXPECT_EQ(m.overflowLamp, kLampLit);
}

TEST_F(WavDevice, DataByteAboveFifteenInTheLastDigitsKeepsTheLowEightBits) {
  EXPECT_EQ(byteOfCode(1515), 255);
  EXPECT_EQ(byteOfCode(99), 99);        // 16 * 0 + 99
  EXPECT_EQ(byteOfCode(1599), (16 * 15 + 99) & 255);
  EXPECT_EQ(byteOfCode(-1), 255);       // a WAV sample: -1 mod 100 = -1
  EXPECT_EQ(byteOfCode(-32768), (16 * -327 - 68) & 255);
}

TEST_F(WavDevice, SwitchingTheDeviceOffReleasesTheBuffer) {
  openText("1\n2\n");
  ASSERT_TRUE(scratchExists());
  ASSERT_TRUE(command(11, 0, 0));
  t.host.answers.push_back(Answer::Yes);
  key('U');
  EXPECT_EQ(m.wavDeviceOn, 0);
  EXPECT_FALSE(scratchExists());
  EXPECT_FALSE(m.wav.dataFileOpen);
  EXPECT_EQ(m.wav.wavMode, 0);
  // W, T and B do nothing while the device is off.
  key('T', "x.txt");
  EXPECT_EQ(t.host.files.size(), 1u);
}

TEST_F(WavDevice, ResetAndCloseReleaseTheBuffer) {
  openWav(wavBytes({1, 2, 3}));
  ASSERT_TRUE(scratchExists());
  t.host.answers.push_back(Answer::Yes);
  resetQuestion(m);
  EXPECT_FALSE(scratchExists());
  EXPECT_FALSE(m.wav.wavFileOpen);
  EXPECT_EQ(m.wavDeviceOn, 0);
  m.wavDeviceOn = 1;
  openText("1\n2\n");
  ASSERT_TRUE(scratchExists());
  onClose(m);
  EXPECT_FALSE(scratchExists());
  EXPECT_EQ(m.quitRequested, 1);
}

TEST_F(WavDevice, ScratchFileThatCannotBeDeletedIsWarnedAbout) {
  openText("1\n2\n");
  std::filesystem::permissions(dir.path(), std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
  const bool writable = access(dir.path().c_str(), W_OK) == 0;  // root ignores the bits
  t.host.answers.push_back(Answer::Yes);
  key('T');
  std::filesystem::permissions(dir.path(), std::filesystem::perms::owner_all);
  if (writable) GTEST_SKIP() << "directory stays writable for this user";
  EXPECT_EQ(lastBox().text, " Error: can't delete buffer-file 001_OurData.dat ");
  EXPECT_EQ(lastBox().caption, "Warning");
}

}  // namespace
