// The WAV device's fuzz bench gives its commands by OUTO from the channel
// cell: the cell must be the one the bench writes, or every command reads a
// cleared cell (255, no command) and the targets never reach the device.
#include <gtest/gtest.h>

#include <filesystem>

#include "wav_fuzz_support.h"

namespace {

TEST(WavFuzzBench, ParametersAndCommandsReachTheDevice) {
  WavFuzzBench b;
  b.channel(1, 170, 0x12);
  b.channel(1, 173, 0x34);
  EXPECT_EQ(b.m->wav.wavParam[0], 0x12);
  EXPECT_EQ(b.m->wav.wavParam[3], 0x34);
  const std::string codes = "1\n2\n3\n";
  b.open('T', "codes.txt", reinterpret_cast<const uint8_t*>(codes.data()), codes.size());
  ASSERT_TRUE(haveWavBuffer(*b.m));
  b.channel(1, 174, 13);
  EXPECT_EQ(b.m->wav.wavCommand, 13);
  EXPECT_TRUE(std::filesystem::exists("001_Our_buffer.txt"));
}

}  // namespace
