// Malformed WAV and data files through W, T and B: truncated headers, chunk
// sizes past the end, zero channels and block sizes, huge sizes, numbers of
// ten thousand digits. Each must be refused or read into a buffer of exactly
// N values plus the tail, leave nothing half open, and survive the converter,
// the reader and a write on whatever buffer it gave (the sanitizer build
// checks that nothing reads outside a file or the buffer).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "case_names.h"
#include "wav_test_support.h"

namespace {

using namespace wavtest;

struct BadFile {
  std::string name;
  char key;  // 'W', 'T' or 'B'
  std::string bytes;
};

std::string withWord(std::string s, size_t at, uint32_t v) {
  if (s.size() >= at + 4) s.replace(at, 4, le32(v));
  return s;
}
std::string withHalf(std::string s, size_t at, unsigned v) {
  if (s.size() >= at + 2) s.replace(at, 2, le16(v));
  return s;
}

std::vector<BadFile> badFiles() {
  std::vector<BadFile> v;
  const std::string good = wavBytes({100, -100, 3000, -3000, 7, 8, 9, 10});
  for (size_t n = 0; n < good.size(); n += 3) v.push_back({"WavCut" + std::to_string(n), 'W', good.substr(0, n)});
  for (uint32_t size : {0u, 1u, 0x7FFFFFFFu, 0xFFFFFFF0u, 0xFFFFFFFFu}) {
    v.push_back({"FmtSize" + std::to_string(size), 'W', withWord(good, 16, size)});
    v.push_back({"DataSize" + std::to_string(size), 'W', withWord(good, 40, size)});
    v.push_back({"RiffSize" + std::to_string(size), 'W', withWord(good, 4, size)});
  }
  for (unsigned ch : {0u, 2u, 65535u}) v.push_back({"Channels" + std::to_string(ch), 'W', withHalf(good, 22, ch)});
  for (unsigned ba : {0u, 1u, 3u, 65535u}) v.push_back({"BlockAlign" + std::to_string(ba), 'W', withHalf(good, 32, ba)});
  v.push_back({"EightBitOddTail", 'W', withHalf(good, 32, 1) + "x"});
  v.push_back({"FmtLate", 'W', good.substr(0, 12) + std::string(5000, 'f') + good.substr(12)});
  v.push_back({"ManyEmptyChunks", 'W', good.substr(0, 36) + [] {
                 std::string s;
                 for (int i = 0; i < 3000; ++i) s += "junk" + le32(0);
                 return s;
               }() + good.substr(36)});
  const std::string digits(10000, '7');
  v.push_back({"HugeNumberFirst", 'T', digits + "\n12\n"});
  v.push_back({"HugeNumberLater", 'T', "12\n34\n" + digits + "\n"});
  v.push_back({"HugeFraction", 'T', "12\n34\n0." + digits + "\n5\n"});
  v.push_back({"HugeExponent", 'T', "12\n34\n1e" + digits + "\n"});
  v.push_back({"NanInf", 'T', "12\n34\nnan\ninf\n"});
  v.push_back({"HexAndSigns", 'T', "12\n34\n0x1F\n-0\n+5\n"});
  v.push_back({"LongLineNoBreaks", 'T', "12\n34\n" + std::string(5000, ' ') + "9"});
  v.push_back({"NulBytes", 'T', std::string("12\n\0\0\n34\n", 9)});
  v.push_back({"OnlyBlanks", 'T', std::string(300, '\n')});
  v.push_back({"FractionsMoreValuesThanCounted", 'T', "1\n.5\n2.5\n3\n"});
  v.push_back({"Binary2", 'B', "\xFF\x00"});
  v.push_back({"BinaryAllBytes", 'B', [] {
                 std::string s;
                 for (int i = 0; i < 256; ++i) s += static_cast<char>(i);
                 return s;
               }()});
  return v;
}

class WavRobustness : public WavFixture, public ::testing::WithParamInterface<BadFile> {};

TEST_P(WavRobustness, RefusedOrReadIntoABufferOfTheRightSize) {
  const BadFile& f = GetParam();
  const std::string name = f.key == 'W' ? "bad.wav" : f.key == 'T' ? "bad.txt" : "bad.bin";
  writeFile(dir.path() / name, f.bytes);
  key(f.key, (dir.path() / name).string());
  ASSERT_FALSE(t.host.boxes.empty());
  EXPECT_EQ(haveWavBuffer(m), scratchExists());
  if (!haveWavBuffer(m)) {
    EXPECT_FALSE(m.wav.wavFileOpen && m.wav.dataFileOpen);
    return;
  }
  EXPECT_EQ(m.wav.buffer.size(), m.wav.bufferCount + 10000u);
  EXPECT_EQ(std::filesystem::file_size(dir.path() / "001_OurData.dat"), 4ull * m.wav.buffer.size());
  // Read a few bits, convert, write an m-code file of whatever the buffer holds.
  t.host.answers = {Answer::Yes};
  for (int i = 0; i < 50 && inpo(174) >= 0; ++i) {
  }
  t.host.answers = {Answer::Yes};
  command(1, 0, 3);
  if (m.wav.bufferCount <= 64) {
    EXPECT_TRUE(encode(11, {1000, -1000}, 1));
    EXPECT_EQ(lastBox().text, " Done, ok. ");
  }
}

INSTANTIATE_TEST_SUITE_P(Files, WavRobustness, ::testing::ValuesIn(badFiles()), CaseName());

}  // namespace
