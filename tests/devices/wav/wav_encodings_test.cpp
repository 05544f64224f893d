// The four encodings of command 6, pinned byte by byte: header, framing, the
// m-code and s-code bit shapes with the running previous bit, and the two
// channel sections with their running signs and the channel swap.
#include <gtest/gtest.h>

#include <vector>

#include "wav_test_support.h"

namespace {

using namespace wavtest;

class WavEncodings : public WavFixture {
 protected:
  // Samples of a written file from the first sample on.
  std::vector<int> samples(const std::string& file) const {
    std::vector<int> v;
    for (size_t i = 46; i + 1 < file.size(); i += 2) v.push_back(sampleAt(file, i));
    return v;
  }
  // Frames (left, right) of a two-channel file.
  std::vector<std::pair<int, int>> frames(const std::string& file) const {
    std::vector<std::pair<int, int>> v;
    for (size_t i = 46; i + 3 < file.size(); i += 4) v.push_back({sampleAt(file, i), sampleAt(file, i + 2)});
    return v;
  }
};

TEST_F(WavEncodings, LeadInFramedMcodeOfOneCodeHasTheLengthOfItsHeader) {
  bufferOf({5});
  ASSERT_TRUE(encode(8, {1000}, 1));
  EXPECT_EQ(lastBox().text, " Done, ok. ");
  EXPECT_EQ(lastBox().caption, " Info: ");
  const std::string f = fileBytes("001_Our_44100_m-code_dM-4_dF-1_N-0.wav");
  ASSERT_EQ(f.size(), 8622u);
  EXPECT_EQ(f.substr(0, 4), "RIFF");
  EXPECT_EQ(wordAt(f, 4), 8614u);
  EXPECT_EQ(f.substr(8, 8), "WAVEfmt ");
  EXPECT_EQ(wordAt(f, 16), 18u);
  EXPECT_EQ(sampleAt(f, 20), 1);       // PCM
  EXPECT_EQ(sampleAt(f, 22), 1);       // one channel
  EXPECT_EQ(wordAt(f, 24), 44100u);
  EXPECT_EQ(wordAt(f, 28), 88200u);
  EXPECT_EQ(sampleAt(f, 32), 2);
  EXPECT_EQ(sampleAt(f, 34), 16);
  EXPECT_EQ(sampleAt(f, 36), 0);
  EXPECT_EQ(f.substr(38, 4), "data");
  EXPECT_EQ(wordAt(f, 42), 8576u);
  // The lead-in begins with 128 zero bytes: every bit equals the one before.
  const std::vector<int> s = samples(f);
  EXPECT_EQ(std::vector<int>(s.begin(), s.begin() + 4), (std::vector<int>{-1000, 1000, 1000, -1000}));
  // Byte 230 = 11100110 follows the 1024 zero bits: its first bit differs.
  EXPECT_EQ(std::vector<int>(s.begin() + 4096, s.begin() + 4104),
            (std::vector<int>{-1000, -1000, -1000, 1000, 1000, -1000, -1000, 1000}));
}

TEST_F(WavEncodings, McodeBitEqualToThePreviousOne) {
  bufferOf({0});
  ASSERT_TRUE(encode(11, {1000}, 1));
  const std::vector<int> s = samples(fileBytes("001_Our_44100_m-code_dM-4_dF-1_N-0.wav"));
  ASSERT_EQ(s.size(), 32u);
  for (int bit = 0; bit < 8; ++bit)
    EXPECT_EQ(std::vector<int>(s.begin() + 4 * bit, s.begin() + 4 * bit + 4),
              (std::vector<int>{-1000, 1000, 1000, -1000}))
        << "bit " << bit;
}

TEST_F(WavEncodings, ScodeFirstBitDiffersThenRepeats) {
  bufferOf({1515});
  ASSERT_TRUE(encode(12, {500}, 1));
  const std::vector<int> s = samples(fileBytes("001_Our_44100_s-code_dM-4_dF-1_N-0.wav"));
  ASSERT_EQ(s.size(), 32u);
  EXPECT_EQ(std::vector<int>(s.begin(), s.begin() + 4), (std::vector<int>{0, 0, 500, 0}));
  for (int bit = 1; bit < 8; ++bit)
    EXPECT_EQ(std::vector<int>(s.begin() + 4 * bit, s.begin() + 4 * bit + 4), (std::vector<int>{500, 0, 500, 0}))
        << "bit " << bit;
}

TEST_F(WavEncodings, PulseShapeAndGapsOfAnMcodeBit) {
  // Code 100 = byte 0x10: bits 0 0 0 1 0 0 0 0 with pulses of three values and gaps of two.
  bufferOf({100});
  ASSERT_TRUE(encode(11, {300, 200, 100}, 2, 8000));
  const std::string f = fileBytes("001_Our_8000_m-code_dM-10_dF-3_N-0.wav");
  EXPECT_EQ(wordAt(f, 24), 8000u);
  const std::vector<int> s = samples(f);
  ASSERT_EQ(s.size(), 80u);
  // Bit 3 (1 after 0): A -P0, B -P0, C -P[k], D P0; bit 4 (0 after 1): A P0, B P0, C P[k], D -P0.
  EXPECT_EQ(std::vector<int>(s.begin() + 30, s.begin() + 40),
            (std::vector<int>{-300, -300, -300, -300, -300, -300, -200, -100, 300, 300}));
  EXPECT_EQ(std::vector<int>(s.begin() + 40, s.begin() + 50),
            (std::vector<int>{300, 300, 300, 300, 300, 300, 200, 100, -300, -300}));
}

TEST_F(WavEncodings, TwoChannelD328LeadInPauseAndCellsWithPositivePulses) {
  bufferOf({801});  // byte 0x81: 1 0 0 0 0 0 0 1, two ones: parity 0
  ASSERT_TRUE(encode(9, {1000, 600, 200}, 2));
  const std::string f = fileBytes("001_Our_44100_2ch-d3-28_dm-5_dF-3_N-0.wav");
  EXPECT_EQ(sampleAt(f, 22), 2);
  EXPECT_EQ(wordAt(f, 28), 4 * 44100u);
  EXPECT_EQ(sampleAt(f, 32), 4);
  const uint32_t pause = 20 * 5, dM = 10;
  EXPECT_EQ(wordAt(f, 42), 4 * (2 * 3 + 2 * pause + 9 * 5 + dM));
  const auto fr = frames(f);
  ASSERT_EQ(fr.size(), 3 + pause + 45 + pause + 3 + dM);
  using F = std::pair<int, int>;
  EXPECT_EQ(std::vector<F>(fr.begin(), fr.begin() + 3), (std::vector<F>{{0, 0}, {200, 200}, {400, 400}}));
  EXPECT_EQ(fr[3], F(1000, 1000));
  EXPECT_EQ(fr[3 + pause - 1], F(1000, 1000));
  const size_t data = 3 + pause;
  // Bit 1: the pulse on the right; bit 0: on the left; the gaps hold P0 on both.
  EXPECT_EQ(std::vector<F>(fr.begin() + data, fr.begin() + data + 5),
            (std::vector<F>{{1000, 1000}, {1000, 600}, {1000, 200}, {1000, 1000}, {1000, 1000}}));
  EXPECT_EQ(std::vector<F>(fr.begin() + data + 5, fr.begin() + data + 8),
            (std::vector<F>{{1000, 1000}, {600, 1000}, {200, 1000}}));
  // Parity cell (0) and the lead-out ((P0 + P[k]) / 2) with the signs kept at +1.
  EXPECT_EQ(fr[data + 40 + 1], F(600, 1000));
  const size_t leadOut = data + 45 + pause;
  EXPECT_EQ(std::vector<F>(fr.begin() + leadOut, fr.begin() + leadOut + 3),
            (std::vector<F>{{1000, 1000}, {800, 800}, {600, 600}}));
  EXPECT_EQ(fr.back(), F(0, 0));
}

TEST_F(WavEncodings, TwoChannelD328SignsFollowTheLastPulseFrame) {
  bufferOf({0});  // nine cells of bit 0 (parity of no ones is 0)
  ASSERT_TRUE(command(15, 0, 0, 0, 10));  // sign0 -1
  ASSERT_TRUE(encode(9, {1000, -500}, 1));
  const auto fr = frames(fileBytes("001_Our_44100_2ch-d3-28_dm-3_dF-2_N-0.wav"));
  using F = std::pair<int, int>;
  // Lead-in with sign0 -1: ((P0 - P[k]) * -1 / 2, (P0 - P[k]) / 2).
  EXPECT_EQ(fr[1], F(-750, 750));
  const size_t data = 2 + 60;
  EXPECT_EQ(fr[2], F(-1000, 1000));
  // First cell: left -1 * P[k] ends at +500, so s0 becomes +1; the gap shows it.
  EXPECT_EQ(std::vector<F>(fr.begin() + data, fr.begin() + data + 3),
            (std::vector<F>{{-1000, 1000}, {500, 1000}, {1000, 1000}}));
  // Second cell with s0 = +1 ends at -500: s0 back to -1.
  EXPECT_EQ(std::vector<F>(fr.begin() + data + 3, fr.begin() + data + 6),
            (std::vector<F>{{1000, 1000}, {-500, 1000}, {-1000, 1000}}));
  // Nine cells leave s0 at +1 (it flips every cell): the second pause uses it.
  EXPECT_EQ(fr[data + 27], F(1000, 1000));
}

TEST_F(WavEncodings, TwoChannelSpulseWithSwapPutsEveryPulseOnTheRight) {
  bufferOf({0});
  ASSERT_TRUE(command(15, 0, 0, 0, 100));
  EXPECT_EQ(lastBox().text, " wav0:  channel 1  \n wav1:  channel 0 \n sign0: +1 ,  sign1: +1 ");
  ASSERT_TRUE(encode(10, {700, 300}, 1));
  const auto fr = frames(fileBytes("001_Our_44100_swap2ch-s-pulse_dm-3_dF-2_N-0.wav"));
  using F = std::pair<int, int>;
  const size_t data = 2 + 60;
  for (size_t i = 0; i < data; ++i) ASSERT_EQ(fr[i], F(0, 0)) << i;
  for (int cell = 0; cell < 9; ++cell) {
    const size_t c = data + 3 * cell;
    EXPECT_EQ(std::vector<F>(fr.begin() + c, fr.begin() + c + 3), (std::vector<F>{{0, 700}, {0, 300}, {0, 0}}))
        << "cell " << cell;
  }
}

TEST_F(WavEncodings, CancelledSaveChooserCreatesNothingAndStops) {
  bufferOf({5});
  t.host.saveTakesProposedName = false;
  EXPECT_FALSE(encode(11, {1000}, 1));
  ASSERT_GE(t.host.boxes.size(), 2u);
  EXPECT_EQ(t.host.boxes[t.host.boxes.size() - 2].text, " Wav-file not created ");
  EXPECT_EQ(t.host.boxes[t.host.boxes.size() - 2].caption, " Nothing done ");
  EXPECT_EQ(lastBox().text, " Success == false in command 6 1401 1014 ");
  EXPECT_EQ(m.machineRunning, 0);
  EXPECT_EQ(m.PC, kAt);
}

TEST_F(WavEncodings, UncreatableFileIsAnError) {
  bufferOf({5});
  t.host.files.push_back((dir.path() / "no-such-dir" / "x.wav").string());
  EXPECT_FALSE(encode(11, {1000}, 1));
  EXPECT_EQ(t.host.boxes[t.host.boxes.size() - 2].text, "Failure. Wav-File not created");
  EXPECT_EQ(t.host.boxes[t.host.boxes.size() - 2].caption, "Error.");
}

TEST_F(WavEncodings, FullDiskIsSomethingWrongNeverDone) {
  if (!std::filesystem::exists("/dev/full")) GTEST_SKIP() << "no /dev/full";
  bufferOf({5});
  t.host.files.push_back("/dev/full");
  EXPECT_FALSE(encode(11, {1000}, 1));
  const RecordedBox& report = t.host.boxes[t.host.boxes.size() - 2];
  EXPECT_EQ(report.text.rfind(" Something wrong: \n dwNum = ", 0), 0u) << report.text;
  for (const RecordedBox& b : t.host.boxes) EXPECT_NE(b.text, " Done, ok. ");
  EXPECT_EQ(m.machineRunning, 0);
}

TEST_F(WavEncodings, SizeBeyondThirtyTwoBitsIsReportedAndNotDone) {
  // 1916 framed codes with bits of 131 016 samples need 4 295 228 544 bytes:
  // the header can state only the low 32 bits (261 248), the writer stops
  // there and reports the bytes still due instead of " Done, ok. ".
  openBinary(std::string(1916, '\x11'));
  clearBoxes();
  ASSERT_FALSE(encode(8, {1000}, 65507));
  const RecordedBox& report = t.host.boxes[t.host.boxes.size() - 2];
  EXPECT_EQ(report.text, " Something wrong: \n dwNum = 4294967295 ,dwN = 261248 , DataOutSize = 261248");
  EXPECT_EQ(m.machineRunning, 0);
}

}  // namespace
