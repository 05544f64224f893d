// A real audio tool reads what the device writes, and the device reads what
// the tool writes: every encoding's file checked with soxi (rate, channels,
// length), and a 16-bit mono PCM file made by sox opened with W.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "case_names.h"
#include "wav_test_support.h"

namespace {

using namespace wavtest;

bool haveSox() { return std::system("command -v soxi >/dev/null 2>&1 && command -v sox >/dev/null 2>&1") == 0; }

std::string run(const std::string& cmd) {
  std::string out;
  FILE* p = popen(cmd.c_str(), "r");
  if (!p) return out;
  char buf[256];
  while (fgets(buf, sizeof buf, p)) out += buf;
  pclose(p);
  while (!out.empty() && (out.back() == '\n' || out.back() == '\r')) out.pop_back();
  return out;
}

std::string soxi(const std::string& flag, const std::filesystem::path& f) {
  return run("soxi " + flag + " '" + f.string() + "' 2>&1");
}

struct Encoding {
  const char* name;
  int command;
  const char* file;
  unsigned channels;
  uint64_t samplesPerChannel;  // for three codes, dF = 2, dC = 3, rate 22050
};

// dM = 10, dm = 5, pause = 100 frames.
const Encoding kEncodings[] = {
    {"ScodeFramed", 4, "001_Our_22050_s-code_dM-10_dF-2_N-2.wav", 1, 8 * (3 + 133) * 10},
    {"McodeFramed", 8, "001_Our_22050_m-code_dM-10_dF-2_N-2.wav", 1, 8 * (3 + 133) * 10},
    {"TwoChannelD328", 9, "001_Our_22050_2ch-d3-28_dm-5_dF-2_N-2.wav", 2, 2 * 2 + 2 * 100 + 9 * 3 * 5 + 10},
    {"TwoChannelSpulse", 10, "001_Our_22050_2ch-s-pulse_dm-5_dF-2_N-2.wav", 2, 2 * 2 + 2 * 100 + 9 * 3 * 5 + 10},
    {"Mcode", 11, "001_Our_22050_m-code_dM-10_dF-2_N-2.wav", 1, 8 * 3 * 10},
    {"Scode", 12, "001_Our_22050_s-code_dM-10_dF-2_N-2.wav", 1, 8 * 3 * 10},
};

class WavSox : public WavFixture, public ::testing::WithParamInterface<Encoding> {
 protected:
  void SetUp() override {
    if (!haveSox()) GTEST_SKIP() << "soxi is not installed";
  }
};

TEST_P(WavSox, SoxiReadsRateChannelsAndLength) {
  const Encoding& e = GetParam();
  openText("1005\n15\n1212\n");
  ASSERT_TRUE(encode(e.command, {3000, -2000}, 3, 22050));
  const auto f = dir.path() / e.file;
  ASSERT_TRUE(std::filesystem::exists(f)) << e.file;
  EXPECT_EQ(soxi("-r", f), "22050");
  EXPECT_EQ(soxi("-c", f), std::to_string(e.channels));
  EXPECT_EQ(soxi("-s", f), std::to_string(e.samplesPerChannel));
  EXPECT_EQ(soxi("-b", f), "16");
  EXPECT_EQ(soxi("-e", f), "Signed Integer PCM");
  // sox can decode the whole file (statistics of every sample).
  EXPECT_EQ(std::system(("sox '" + f.string() + "' -n stat >/dev/null 2>&1").c_str()), 0);
}

INSTANTIATE_TEST_SUITE_P(Encodings, WavSox, ::testing::ValuesIn(kEncodings), CaseName());

class WavFromSox : public WavFixture {};

TEST_F(WavFromSox, SixteenBitMonoFileOpensAndBuildsItsBuffer) {
  if (!haveSox()) GTEST_SKIP() << "sox is not installed";
  const auto f = dir.path() / "tone.wav";
  // 0.25 s of a 1 kHz sine at 8 kHz: 2000 samples.
  ASSERT_EQ(std::system(("sox -n -r 8000 -c 1 -b 16 -e signed-integer '" + f.string() +
                         "' synth 0.25 sine 1000 vol 0.5 2>/dev/null")
                            .c_str()),
            0);
  key('W', f.string());
  ASSERT_TRUE(haveWavBuffer(m));
  EXPECT_EQ(m.wav.bufferCount, 2000u);
  EXPECT_EQ(lastBox().text, " Buffer with wav-data created. \n  Size of data :  2000");
  // The samples are those of the file.
  const std::string bytes = readWholeFile(f);
  for (uint32_t i = 0; i < 2000; i += 97)
    ASSERT_EQ(m.wav.buffer.data()[i], sampleAt(bytes, m.wav.wavDataOffset + 2 * i)) << i;
  int32_t peak = 0;
  for (uint32_t i = 0; i < 2000; ++i) peak = std::max(peak, m.wav.buffer.data()[i]);
  EXPECT_GT(peak, 10000);
}

}  // namespace
