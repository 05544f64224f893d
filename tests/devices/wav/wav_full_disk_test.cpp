// The WAV writers and the saved data buffer on a disk that fills up: the
// figures of the message are the bytes that reached the file, the header's
// sizes are patched to the file as it stands, and nothing is reported done.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "case_names.h"
#include "core/text.h"
#include "filling_disk.h"
#include "wav_test_support.h"

namespace {

using namespace wavtest;

struct WriterCase {
  const char* name;
  int chooseCommand;           // the encoding: 11 m-code (one channel), 9 2ch-d3-28
  std::vector<int> pulses;
  int dC;
  uint32_t dataSize;           // what the header first states for 2000 codes
};

class WavFullDisk : public WavFixture, public ::testing::WithParamInterface<WriterCase> {};

TEST_P(WavFullDisk, ReportsAndPatchesWhatReachedTheFile) {
  const WriterCase& c = GetParam();
  FillingDisk disk;
  openBinary(std::string(2000, '\x11'));
  clearBoxes();
  t.host.files.push_back(disk.path("out.wav"));
  EXPECT_FALSE(encode(c.chooseCommand, c.pulses, c.dC));

  const uint64_t inFile = disk.sizeOf("out.wav");
  const uint64_t samples = inFile > 46 ? inFile - 46 : 0;
  ASSERT_GE(t.host.boxes.size(), 2u);
  const RecordedBox& report = t.host.boxes[t.host.boxes.size() - 2];
  EXPECT_EQ(report.text, format(" Something wrong: \n dwNum = %u ,dwN = %u , DataOutSize = %u",
                                static_cast<unsigned>(c.dataSize - samples), static_cast<unsigned>(samples),
                                c.dataSize));
  for (const RecordedBox& b : t.host.boxes) EXPECT_NE(b.text, " Done, ok. ");
  EXPECT_EQ(m.machineRunning, 0);
  if (!disk.holdsBytes()) return;
  // The file filled the disk; its header tells its true sizes.
  EXPECT_GT(inFile, FillingDisk::kBytes / 2);
  EXPECT_LT(samples, c.dataSize);
  const std::string f = readWholeFile(disk.path("out.wav"));
  ASSERT_EQ(f.size(), inFile);
  EXPECT_EQ(f.substr(0, 4), "RIFF");
  EXPECT_EQ(wordAt(f, 4), inFile - 8);
  EXPECT_EQ(wordAt(f, 42), samples);
}

INSTANTIATE_TEST_SUITE_P(Writers, WavFullDisk,
                         ::testing::Values(WriterCase{"mono_mcode", 11, {1000}, 1, 8 * 2000 * 4 * 2},
                                           WriterCase{"stereo_d328", 9, {1000, 600, 200}, 2,
                                                      4 * (2 * 3 + 2 * 100 + 9 * 2000 * 5 + 10)}),
                         CaseName());

struct SaveCase {
  const char* name;
  int command;
  const char* file;
};

class BufferFullDisk : public WavFixture, public ::testing::WithParamInterface<SaveCase> {};

TEST_P(BufferFullDisk, SavedBufferThatDidNotFitLeavesNoFile) {
  const SaveCase& c = GetParam();
  FillingDisk disk;
  if (!disk.holdsBytes()) GTEST_SKIP() << "no filling disk of its own (needs root to mount one)";
  // 70 000 codes: 70 000 bytes as binary, 350 000 as decimal lines.
  openBinary(std::string(70000, '\x11'));
  clearBoxes();
  // The buffer's file is written in the current directory: here the full disk.
  const std::filesystem::path folder = std::filesystem::path(disk.path(c.file)).parent_path();
  std::filesystem::current_path(folder);
  EXPECT_TRUE(command(c.command));
  std::filesystem::current_path(dir.path());
  EXPECT_EQ(lastBox().text, " Buffer was not saved. ");
  EXPECT_EQ(lastBox().caption, " Error: ");
  // Neither the file nor its temporary is left, whole or cut.
  for (const auto& entry : std::filesystem::directory_iterator(folder))
    EXPECT_EQ(entry.path().filename().string().rfind("001_Our_buffer", 0), std::string::npos) << entry.path();
}

INSTANTIATE_TEST_SUITE_P(Commands, BufferFullDisk,
                         ::testing::Values(SaveCase{"text_13", 13, "001_Our_buffer.txt"},
                                           SaveCase{"binary_14", 14, "001_Our_buffer.bin"}),
                         CaseName());

}  // namespace
