// The source files of the WAV device: text and binary data files and WAV
// recordings opened with T, B and W, the buffer built from them in the
// scratch file, and the buffer saved back (commands 13 and 14).
#include <gtest/gtest.h>

#include <filesystem>

#include "wav_test_support.h"
#include "case_names.h"

namespace {

using namespace wavtest;

// Each test opens a source through the key helpers and then checks three places: the device state
// in m.wav, the message boxes recorded by the host, and the files in dir. Answers and file names
// are queued on the host before the key that asks for them. GoogleTest builds a new fixture object
// for each test, so state held in it does not carry over.
class WavDataFiles : public WavFixture {};

TEST_F(WavDataFiles, TwoCodesOnTwoLinesGiveTwoValuesThenZeros) {
  openText("12\n34\n");
  ASSERT_TRUE(haveWavBuffer(m));
  EXPECT_EQ(m.wav.bufferCount, 2u);
  // The buffer is the two codes plus 10000 zeros, so the last index is 10001; bufferCount counts
  // the codes alone.
  EXPECT_EQ(m.wav.buffer.size(), 10002u);
  const int32_t* b = m.wav.buffer.data();
  EXPECT_EQ(b[0], 12);
  EXPECT_EQ(b[1], 34);
  EXPECT_EQ(b[2], 0);
  EXPECT_EQ(b[10001], 0);
  EXPECT_EQ(lastBox().text, " Buffer with txt-codes created. \n  Number of data :  2");
  EXPECT_EQ(lastBox().caption, " Creating buffer with txt-data.   Info : ");
  EXPECT_TRUE(scratchExists());
  // The scratch file holds the zero tail as well: 10002 values of 4 bytes are 40008 bytes.
  EXPECT_EQ(std::filesystem::file_size(dir.path() / "001_OurData.dat"), 4u * 10002);
}

// The box caption is the same in each case, so it is checked in the test body and is not a field
// here.
struct RefusedText {
  const char* name;
  std::string text;
  std::string message;
};

// WavFixture already brings the GoogleTest base class, so only the parameter interface is added;
// TestWithParam would bring that base in a second time.
class WavRefusedText : public WavFixture, public ::testing::WithParamInterface<RefusedText> {};

TEST_P(WavRefusedText, IsClosedWithItsMessageAndNoBuffer) {
  openText(GetParam().text);
  EXPECT_FALSE(m.wav.dataFileOpen);
  EXPECT_FALSE(haveWavBuffer(m));
  EXPECT_FALSE(scratchExists());
  // Stops the test before size() - 2 can wrap around on an unsigned size. The reason comes in the
  // box before last, the general notice in the last.
  ASSERT_GE(t.host.boxes.size(), 2u);
  const RecordedBox& refusal = t.host.boxes[t.host.boxes.size() - 2];
  EXPECT_EQ(refusal.text, GetParam().message);
  EXPECT_EQ(refusal.caption, " File is not open ");
  EXPECT_EQ(refusal.icon, Icon::Exclamation);
  EXPECT_EQ(lastBox().text, " File is not open. ");
}

// The first case sits just above the highest code: 1515 stands for byte 255 (16 * 15 + 15), so
// 1516 is out of range. Texts are compared whole, including their outer spaces and the error
// number.
INSTANTIATE_TEST_SUITE_P(
    Checks, WavRefusedText,
    ::testing::Values(RefusedText{"FirstOutOfRange", "1516\n12\n", " Unsupported data format, error 1 "},
                      RefusedText{"TwoOnOneLine", "12 34\n56\n", " Unsupported data format, error 1 "},
                      RefusedText{"BothOutAndNoLineFeeds", "-1 2000", " Unsupported data format, error 4 "},
                      RefusedText{"TooShort", "1\n", " Not enough data in the file. "}),
    CaseName());

// The first codes are good, so the file gets past the check on opening, and the fault shows only
// when the buffer is built. Steps count from 0: 12, 34, 56 are 0 to 2, and 2000 is step 3. The
// failed build also closes the data file and leaves no scratch file.
TEST_F(WavDataFiles, WrongCodeFurtherDownIsRefusedWhileBuildingWithItsIndex) {
  openText("12\n34\n56\n2000\n7\n");
  ASSERT_GE(t.host.boxes.size(), 2u);
  const RecordedBox& wrong = t.host.boxes[t.host.boxes.size() - 2];
  EXPECT_EQ(wrong.text, " Wrong data = 2000 found at step = 3 ");
  EXPECT_EQ(wrong.caption, " Txt-file is not open ");
  EXPECT_EQ(lastBox().text, " Failure: data-buffer not created. ");
  EXPECT_FALSE(m.wav.dataFileOpen);
  EXPECT_FALSE(haveWavBuffer(m));
  EXPECT_FALSE(scratchExists());
}

TEST_F(WavDataFiles, ExtensionMustBeAllSmallOrAllCapitalAndIsClosedSilently) {
  openText("12\n34\n", "codes.Txt");
  EXPECT_FALSE(m.wav.dataFileOpen);
  // Exactly one box: the mixed-case extension gets the general notice with no reason before it.
  ASSERT_EQ(t.host.boxes.size(), 1u);
  EXPECT_EQ(lastBox().text, " File is not open. ");
  clearBoxes();
  openText("12\n34\n", "CODES.TXT");
  EXPECT_TRUE(m.wav.dataFileOpen);
}

TEST_F(WavDataFiles, SingleBinaryByteIsNotEnough) {
  openBinary("\xA5");
  EXPECT_FALSE(m.wav.dataFileOpen);
  EXPECT_EQ(t.host.boxes.at(0).text, " Not enough data in the file. ");
}

TEST_F(WavDataFiles, BinaryBytesBecomeCodesAndSaveBackAsTheSameBytes) {
  openBinary(std::string("\xA5\x0F", 2));
  ASSERT_TRUE(haveWavBuffer(m));
  EXPECT_EQ(m.wav.bufferCount, 2u);
  // A code is the high half of the byte times 100 plus the low half: 0xA5 gives 10 * 100 + 5 =
  // 1005, and 0x0F gives 0 * 100 + 15 = 15.
  EXPECT_EQ(m.wav.buffer.data()[0], 1005);
  EXPECT_EQ(m.wav.buffer.data()[1], 15);
  EXPECT_TRUE(command(14));
  EXPECT_EQ(lastBox().text, " 001_Our_buffer.bin  saved, ok.");
  // Just the two counted codes are saved, without the zero tail; 1005 goes back to 16 * 10 + 5 =
  // 0xA5.
  EXPECT_EQ(readWholeFile(dir.path() / "001_Our_buffer.bin"), std::string("\xA5\x0F", 2));
  EXPECT_TRUE(command(13));
  EXPECT_EQ(lastBox().text, " 001_Our_buffer.txt  saved, ok.");
  EXPECT_EQ(readWholeFile(dir.path() / "001_Our_buffer.txt"), "1005\n15\n");
}

TEST_F(WavDataFiles, AnsweringYesToTheCloseQuestionDeletesTheScratchFile) {
  openText("1\n2\n3\n");
  ASSERT_TRUE(scratchExists());
  clearBoxes();
  // The answer must be queued before the key is pressed, because the question is asked while the
  // key is handled. No leaves the scratch file in place, so the same question can be put again
  // below.
  t.host.answers.push_back(Answer::No);
  key('T');
  EXPECT_EQ(lastBox().caption, "  Close  the  txt-file  ?  ");
  EXPECT_EQ(lastBox().text, (dir.path() / "codes.txt").string());
  EXPECT_TRUE(scratchExists());
  t.host.answers.push_back(Answer::Yes);
  key('B');  // either key closes the open data file
  EXPECT_FALSE(m.wav.dataFileOpen);
  EXPECT_FALSE(scratchExists());
}

TEST_F(WavDataFiles, CancelledChooserOpensNothing) {
  // The name "-" makes the chooser act as cancelled, so no file is tried and only the closing
  // notice is checked.
  key('T', "-");
  EXPECT_EQ(lastBox().text, " File is not open. ");
  key('W', "-");
  EXPECT_EQ(lastBox().text, " Wav-file is not open. ");
  EXPECT_EQ(lastBox().caption, " Info : ");
}

TEST_F(WavDataFiles, MissingFileGivesBothOpenFailures) {
  key('B', (dir.path() / "nothing.bin").string());
  // Three boxes come up for the one key; the two compared below are the failures, in the order
  // they are shown.
  ASSERT_EQ(t.host.boxes.size(), 3u);
  EXPECT_EQ(t.host.boxes[0].text, " File was not opened by fopen. ");
  EXPECT_EQ(t.host.boxes[1].text, " Failure :  Bin-file was not opened. ");
  clearBoxes();
  key('W', (dir.path() / "nothing.wav").string());
  EXPECT_EQ(t.host.boxes.at(0).text, " Failure :  Wav-file was not opened ");
}

TEST_F(WavDataFiles, WavSamplesAreSignExtendedIntoTheBuffer) {
  openWav(wavBytes({0, 1, -1, 32767, -32768}));
  ASSERT_TRUE(haveWavBuffer(m));
  EXPECT_EQ(lastBox().text, " Buffer with wav-data created. \n  Size of data :  5");
  const int32_t* b = m.wav.buffer.data();
  // The samples are 16-bit and the buffer is 32-bit, so -1 must stay -1 and not become 65535. The
  // sixth value is the first zero of the tail.
  EXPECT_EQ(std::vector<int32_t>(b, b + 6), (std::vector<int32_t>{0, 1, -1, 32767, -32768, 0}));
  // A WAV file closes an open data file first, and T / B do nothing while it is open.
  key('T', "unused.txt");
  EXPECT_TRUE(m.wav.wavFileOpen);
  // The queued name is still there, which shows that the T key never reached the file chooser.
  EXPECT_EQ(t.host.files.size(), 1u);
}

TEST_F(WavDataFiles, EmptyDataChunkGivesAnEmptyBuffer) {
  const std::string wav = wavBytes({});
  // The header alone is 44 bytes: 36 up to the data chunk, then its 8-byte ID and size. A
  // recording with no samples is accepted and still gives a buffer, with a count of 0.
  ASSERT_EQ(wav.size(), 44u);
  openWav(wav);
  ASSERT_TRUE(haveWavBuffer(m));
  EXPECT_EQ(m.wav.bufferCount, 0u);
  EXPECT_EQ(lastBox().text, " Buffer with wav-data created. \n  Size of data :  0");
}

// The caption is a field here because it differs between cases: some refusals use " Failure " with
// spaces, others "Failure" without.
struct RefusedWav {
  const char* name;
  std::string bytes;
  std::string text;
  std::string caption;
};

class WavRefusedWav : public WavFixture, public ::testing::WithParamInterface<RefusedWav> {};

TEST_P(WavRefusedWav, IsRefusedWithItsMessage) {
  openWav(GetParam().bytes);
  EXPECT_FALSE(m.wav.wavFileOpen);
  EXPECT_FALSE(haveWavBuffer(m));
  // Exactly two boxes: one reason, then the general notice. A second reason for the same file
  // would fail here.
  ASSERT_EQ(t.host.boxes.size(), 2u);
  EXPECT_EQ(t.host.boxes[0].text, GetParam().text);
  EXPECT_EQ(t.host.boxes[0].caption, GetParam().caption);
  EXPECT_EQ(t.host.boxes[0].icon, Icon::Exclamation);
  EXPECT_EQ(t.host.boxes[1].text, " Wav-file is not open. ");
}

// Four samples make 44 + 8 = 52 bytes. The cases below cut it at 12, where "fmt " starts, and at
// 36, where "data" starts.
const std::string kGood = wavBytes({1, 2, 3, 4});

// NoFmt is filled up to 12 + 40 = 52 bytes, as long as the good file, so it is refused for its
// missing ID and not for its length. In ChunkPastTheEnd the next chunk would be at 36 + 8 +
// 0xFFFFFFF0, which in 32 bits wraps to 28, back inside the file. The walk must end there, and
// must not find the "data" that follows the junk header.
INSTANTIATE_TEST_SUITE_P(
    Checks, WavRefusedWav,
    ::testing::Values(
        RefusedWav{"Stereo", wavBytes({1, 2, 3, 4}, {2, 4}),
                   " More than 1 channels:  2 .  \n Unsupported wav-file. ", " Failure "},
        RefusedWav{"ZeroChannels", wavBytes({1, 2}, {0, 2}), " Unsupported RIFF WAVE,  wav-file is not open. ",
                   " Failure "},
        RefusedWav{"ZeroBlockAlign", wavBytes({1, 2}, {1, 0}), " Unsupported RIFF WAVE,  wav-file is not open. ",
                   " Failure "},
        RefusedWav{"NotPcm", wavBytes({1, 2}, {1, 2, 3}), " Unsupported RIFF WAVE,  wav-file is not open. ",
                   " Failure "},
        RefusedWav{"NotRiff", "RIFX" + kGood.substr(4), " Unsupported format,  wav-file is not open. ", "Failure"},
        RefusedWav{"Short", kGood.substr(0, 37), " Unsupported format,  wav-file is not open. ", "Failure"},
        RefusedWav{"NoFmt", kGood.substr(0, 12) + std::string(40, 'x'), " ID fmt not found,  wav-file is not open. ",
                   "Failure"},
        RefusedWav{"NoData", kGood.substr(0, 36) + "junk" + le32(4) + "abcd", " ID data not found,   File is not open. ",
                   "Failure"},
        RefusedWav{"ChunkPastTheEnd", kGood.substr(0, 36) + "junk" + le32(0xFFFFFFF0u) + "data" + le32(0),
                   " ID data not found,   File is not open. ", "Failure"}),
    CaseName());

TEST_F(WavDataFiles, ChunksBeforeDataAreWalkedWithoutPadding) {
  // An odd-sized "LIST" chunk sits between "fmt " and "data".
  const std::string wav = kGood.substr(0, 36) + "LIST" + le32(3) + "abc" + "data" + le32(4) + le16(7) + le16(9);
  openWav(wav);
  ASSERT_TRUE(haveWavBuffer(m));
  // The offset is 36, plus 8 + 3 for the LIST chunk, plus 8 for the data header: 55. With a
  // padding byte after the odd chunk, the walk would look for the next ID one byte too late and
  // miss "data".
  EXPECT_EQ(m.wav.wavDataOffset, 36u + 8 + 3 + 8);
  EXPECT_EQ(m.wav.buffer.data()[0], 7);
  EXPECT_EQ(m.wav.buffer.data()[1], 9);
}

// Files that cannot be written: a directory in the way, a full disk.
TEST_F(WavDataFiles, ScratchFileThatCannotBeCreatedFailsTheBuild) {
  // A directory under the scratch file's name makes creating the file fail for any user, root
  // included, which permission bits would not.
  std::filesystem::create_directory(dir.path() / "001_OurData.dat");
  openText("1\n2\n");
  EXPECT_EQ(t.host.boxes.at(t.host.boxes.size() - 2).text, " Failure.  File  OurData.dat  not  created ");
  EXPECT_EQ(lastBox().text, " Failure: data-buffer not created. ");
  EXPECT_FALSE(haveWavBuffer(m));
}

TEST_F(WavDataFiles, ScratchFileOnAFullDiskFailsTheBuildAndIsDeleted) {
  if (!std::filesystem::exists("/dev/full")) GTEST_SKIP() << "no /dev/full";
  // Opening /dev/full succeeds and writing to it fails for lack of space, so this reaches the
  // failure after the file is open.
  std::filesystem::create_symlink("/dev/full", dir.path() / "001_OurData.dat");
  openText("1\n2\n");
  EXPECT_EQ(t.host.boxes.at(t.host.boxes.size() - 2).text, " Failure.  File  OurData.dat  not  created ");
  EXPECT_FALSE(haveWavBuffer(m));
  // is_symlink looks at the name itself and does not follow it, so this checks that the link is
  // gone, not the device behind it.
  EXPECT_FALSE(std::filesystem::is_symlink(dir.path() / "001_OurData.dat"));
}

TEST_F(WavDataFiles, BufferSavesThatFailAreReportedAsNotSaved) {
  openText("1\n2\n");
  std::filesystem::create_directory(dir.path() / "001_Our_buffer.txt");
  // A failed save still returns true: the command counts as carried out, and the box alone reports
  // the failure.
  EXPECT_TRUE(command(13));
  EXPECT_EQ(lastBox().text, " Buffer was not saved. ");
  EXPECT_EQ(lastBox().caption, " Error: ");
  // The folder in the file's place stays, and no temporary is left beside it.
  EXPECT_TRUE(std::filesystem::is_directory(dir.path() / "001_Our_buffer.txt"));
  EXPECT_FALSE(std::filesystem::exists(dir.path() / "001_Our_buffer.txt.partial"));
}

TEST_F(WavDataFiles, BufferSaveReplacesTheEarlierFileWhole) {
  openText("1\n2\n");
  writeFile(dir.path() / "001_Our_buffer.txt", "old\n");
  // A temporary left by a save that was killed is taken over.
  writeFile(dir.path() / "001_Our_buffer.txt.partial", "half");
  EXPECT_TRUE(command(13));
  EXPECT_EQ(lastBox().text, " 001_Our_buffer.txt  saved, ok.");
  // Neither the old text nor the leftover "half" may show up in the result.
  EXPECT_EQ(fileBytes("001_Our_buffer.txt"), "1\n2\n");
  EXPECT_FALSE(std::filesystem::exists(dir.path() / "001_Our_buffer.txt.partial"));
}

// Saving without a buffer gives a notice and the command still completes, unlike command 5, which
// stops the machine when there is no buffer.
TEST_F(WavDataFiles, SavingWithoutABufferSaysSo) {
  EXPECT_TRUE(command(13));
  EXPECT_EQ(lastBox().text, " There is no buffer with data. ");
  EXPECT_EQ(lastBox().caption, " Nothing done ");
}

}  // namespace
