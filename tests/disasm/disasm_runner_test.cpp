// Listings made with the headless runner: the option keys F1 A and answers.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "channel_temp_dir.h"

using ::testing::HasSubstr;

namespace {

// Runs the real d328-run program through the shell and checks the listing it leaves in a temporary
// current directory. The first answer confirms the option key's question; the second picks the
// tape (y) or memory (n).
const char* const kListingFile = "12-34-56__14-12-2026.diz";

// Runs d328-run in the current directory; returns its exit status.
int runner(const std::string& args) {
  // The output is discarded, so the listing file is the evidence. On POSIX std::system returns a
  // wait status, in which exit code 1 appears as 256, so compare the result with zero only.
  std::string cmd = std::string(D328_RUN) + " " + args + " > /dev/null 2>&1";
  return std::system(cmd.c_str());
}

TEST(DisasmRunner, ListsMemoryThroughTheOptionKey) {
  ScopedTempDir dir;
  ASSERT_EQ(runner("--answers y,n menu:display F1 A"), 0);
  std::string text = readWholeFile(dir.path() / kListingFile);
  EXPECT_THAT(text, HasSubstr(" Segments: 12, 13, 14, 15,  BP = 0,  BD = 1024,  SP = 32000\r\n\r\n"
                              "00000  .. 1515 1515  OUTARV 1515  \r\n"));
  // The empty line and the start of the rule directly after 32512 show that this is the last
  // address listed.
  EXPECT_THAT(text, HasSubstr("32512  .. 1515 1515  OUTARV 1515  \r\n\r\n____"));
}

TEST(DisasmRunner, ListsTheTapeFile) {
  ScopedTempDir dir;
  std::string tape = (dir.path() / "prog.txt").string();
  std::FILE* f = std::fopen(tape.c_str(), "wb");
  ASSERT_NE(f, nullptr);
  // The blank lines around the codes take no addresses: 301 is still listed at 00000. Mode "wb"
  // keeps the line feeds as written.
  std::fputs("       \n       \n  301 \n  601 \n  512 \n       \n       \n", f);
  std::fclose(f);
  // The tape is opened before F1 A runs, because the second y needs an open file. Its full path
  // returns as the heading of the listing.
  ASSERT_EQ(runner("--answers y,y menu:open-tape=" + tape + " menu:display F1 A"), 0);
  EXPECT_EQ(readWholeFile(dir.path() / kListingFile),
            "              \r\n" + tape + "\r\n\r\n" +
                "00000  1. 0301       JSM 0301 \r\n"
                "00001  \xC0. 0601       SUB X,Y \r\n"
                "00002  \\. 0512       END \r\n"
                "\r\n" + std::string(40, '_') + "\r\n\r\n");
}

// Answering No to the question of the option key writes nothing.
TEST(DisasmRunner, NoListingWithoutYes) {
  ScopedTempDir dir;
  ASSERT_EQ(runner("--answers n menu:display F1 A"), 0);
  EXPECT_FALSE(std::filesystem::exists(dir.path() / kListingFile));
}

}  // namespace
