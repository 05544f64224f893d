// Round trip through the machine, run by the headless runner: a program on a
// tape file drives OUTO 170..174 to write a text data file of 56 codes as an
// m-code WAV file; a second program builds nothing itself but reads that
// file back bit by bit with INPO 174 (after the user opened it with W),
// reassembles the bytes and prints them on the terminal.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>

#include "channel_temp_dir.h"
#include "runner_support.h"

using ::testing::HasSubstr;

namespace {

const std::string kFixtures = std::string(D328_FIXTURES) + "/wav/";
const char* kText = "THE QUICK BROWN FOX JUMPS OVER THE LAZY DOG, 0123456789.";
const char* kWav = "001_Our_44100_m-code_dM-8_dF-2_N-55.wav";

TEST(WavRunner, McodeRoundTripThroughTheMachine) {
  ScopedTempDir dir;
  // Encode: device on (U), text data file (T), then the program.
  RunnerResult enc = runRunner("--file " + kFixtures + "fox_codes.txt menu:display F1 U T menu:machine "
                               "menu:open-tape=" + kFixtures + "mcode_encode.txt L S --report");
  ASSERT_EQ(enc.status, 0) << enc.out;
  EXPECT_THAT(enc.out, HasSubstr("box:  Creating buffer with txt-data.   Info :  |  Buffer with txt-codes created. "
                                 "\\n  Number of data :  56 -> ok"))
      << enc.out;
  EXPECT_THAT(enc.out, HasSubstr("box:  Info:  |  Done, ok.  -> ok")) << enc.out;
  EXPECT_THAT(enc.out, HasSubstr("mode=0 running=0")) << enc.out;
  ASSERT_TRUE(std::filesystem::exists(dir.path() / kWav)) << enc.out;
  EXPECT_EQ(std::filesystem::file_size(dir.path() / kWav), 46u + 56 * 8 * 8 * 2);

  // Read back: terminal on line (F5), device on, the WAV file opened with W;
  // the converter question is answered No (it only sets dF), the reader's Yes.
  RunnerResult rd = runRunner(std::string("--answers y,n --file ") + kWav +
                              " menu:display F5 F1 U W menu:machine menu:open-tape=" + kFixtures +
                              "mcode_read.txt L S --report");
  ASSERT_EQ(rd.status, 0) << rd.out;
  EXPECT_THAT(rd.out, HasSubstr(" Buffer with wav-data created. \\n  Size of data :  3584")) << rd.out;
  EXPECT_THAT(rd.out, HasSubstr(std::string(kText) + "\n")) << rd.out;
  EXPECT_THAT(rd.out, HasSubstr("mode=0 running=0")) << rd.out;
  // The runner ends without a scratch file left behind.
  EXPECT_FALSE(std::filesystem::exists(dir.path() / "001_OurData.dat"));
}

TEST(WavRunner, SaveChooserCanBeCancelledWithADash) {
  ScopedTempDir dir;
  RunnerResult r = runRunner("--file " + kFixtures + "fox_codes.txt --file - menu:display F1 U T menu:machine "
                             "menu:open-tape=" + kFixtures + "mcode_encode.txt L S --report");
  ASSERT_EQ(r.status, 0) << r.out;
  EXPECT_THAT(r.out, HasSubstr("box:  Nothing done  |  Wav-file not created  -> ok")) << r.out;
  EXPECT_THAT(r.out, HasSubstr("box:  Stop machine  |  Success == false in command 6 1401 1014  -> ok"))
      << r.out;
  EXPECT_FALSE(std::filesystem::exists(dir.path() / kWav));
}

}  // namespace
