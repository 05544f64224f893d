// Files opened for reading are looked at before a byte is read: a FIFO with
// no writer, a folder or a device is refused at once with the reason, by
// every opener (states, the WAV device's files, the monitor's script), and a
// monitor script's lines have a length limit. The FIFO cases run the runner
// with a bound, so that an opener that waits again fails instead of hanging.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <string>
#include <vector>

#include "case_names.h"
#include "channel_temp_dir.h"
#include "core/file_open.h"
#include "runner_support.h"

using ::testing::HasSubstr;

namespace {

constexpr int kBoundSeconds = 20;  // only a guard against a hang

struct KindCase {
  const char* name;
  const char* path;  // "FOLDER" and "FILE" are made by the test
  FileKinds kinds;
  const char* why;   // empty: opened
};

class OpenForReading : public ::testing::TestWithParam<KindCase> {};

TEST_P(OpenForReading, TakesOrRefusesWithTheReason) {
  const KindCase& c = GetParam();
  ScopedTempDir dir;
  std::filesystem::create_directory("FOLDER");
  std::ofstream("FILE") << "text\n";
  std::string why = "stale";
  const int fd = openForReading(c.path, c.kinds, why);
  EXPECT_EQ(why, c.why);
  EXPECT_EQ(fd >= 0, std::string(c.why).empty());
  if (fd >= 0) {
    char byte = 0;
    EXPECT_EQ(read(fd, &byte, 1), std::string(c.path) == "/dev/null" ? 0 : 1);
    close(fd);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, OpenForReading,
    ::testing::Values(KindCase{"regular", "FILE", FileKinds::Regular, ""},
                      KindCase{"regular_as_stream", "FILE", FileKinds::RegularOrStream, ""},
                      KindCase{"folder", "FOLDER", FileKinds::Regular, "a folder, not a file"},
                      KindCase{"folder_as_stream", "FOLDER", FileKinds::RegularOrStream, "a folder, not a file"},
                      KindCase{"device", "/dev/null", FileKinds::Regular, "a device, not a regular file"},
                      KindCase{"device_as_stream", "/dev/null", FileKinds::RegularOrStream, ""},
                      KindCase{"missing", "NONE", FileKinds::Regular, "No such file or directory"},
                      KindCase{"no_name", "", FileKinds::Regular, "No such file or directory"}),
    CaseName());

struct FifoCase {
  const char* name;
  const char* fifo;  // the FIFO's name
  const char* args;  // runner arguments, after the FIFO is made
  const char* message;
};

class FifoOpeners : public ::testing::TestWithParam<FifoCase> {};

TEST_P(FifoOpeners, AreRefusedWithoutWaitingForAWriter) {
  const FifoCase& c = GetParam();
  ScopedTempDir dir;
  ASSERT_EQ(mkfifo(c.fifo, 0600), 0);
  // Nothing ever writes to the FIFO: an opener that waits for a writer hangs
  // until the bound kills it.
  const RunnerResult r = runRunnerBounded(c.args, kBoundSeconds);
  EXPECT_NE(r.status, 124) << "the runner hung on the FIFO";
  EXPECT_THAT(r.out, HasSubstr(c.message)) << r.out;
}

INSTANTIATE_TEST_SUITE_P(
    Openers, FifoOpeners,
    ::testing::Values(
        FifoCase{"load_state_option", "p.d328state", "--load-state p.d328state",
                 "box:  Load state:  nothing done.  |  p.d328state:  a FIFO, not a regular file  -> ok"},
        FifoCase{"load_state_menu", "p.d328state", "menu:load-state=p.d328state",
                 "box:  Load state:  nothing done.  |  p.d328state:  a FIFO, not a regular file  -> ok"},
        FifoCase{"wav_file", "p.wav", "--file p.wav menu:display F1 U W",
                 "box: Error |  Failure :  Wav-file was not opened  -> ok"},
        FifoCase{"text_data_file", "p.txt", "--file p.txt menu:display F1 U T",
                 "box:  Error:  |  Failure :  Txt-file was not opened.  -> ok"},
        FifoCase{"binary_data_file", "p.bin", "--file p.bin menu:display F1 U B",
                 "box:  Error:  |  Failure :  Bin-file was not opened.  -> ok"},
        FifoCase{"tape", "p.txt", "menu:open-tape=p.txt", "box: Error |  Failure :  File was not opened  -> ok"}),
    CaseName());

TEST(MonitorScriptInput, AFolderIsRefusedWithExitOne) {
  ScopedTempDir dir;
  std::filesystem::create_directory("scripts");
  const RunnerResult r = runRunnerBounded("--monitor-script scripts", kBoundSeconds);
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.out, "d328-run: cannot read the monitor script scripts: a folder, not a file\n");
}

// The runner's exit status and its peak memory; a guard kills a run that hangs.
struct Measured {
  int status = -1;
  long peakKiB = 0;
};

Measured runMeasured(const std::vector<std::string>& args) {
  Measured r;
  const pid_t child = fork();
  if (child < 0) return r;
  if (child == 0) {
    alarm(kBoundSeconds);  // kept through exec: a hang ends by SIGALRM
    const int null = open("/dev/null", O_WRONLY);
    dup2(null, STDOUT_FILENO);
    dup2(null, STDERR_FILENO);
    std::vector<char*> argv{const_cast<char*>(D328_RUN)};
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    execv(D328_RUN, argv.data());
    _exit(127);
  }
  int status = 0;
  struct rusage usage {};
  if (wait4(child, &status, 0, &usage) != child) return r;
  r.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  r.peakKiB = usage.ru_maxrss;
  return r;
}

TEST(MonitorScriptInput, EndlessLineKeepsTheMemoryOfAShortScript) {
  ScopedTempDir dir;
  std::ofstream("quit.txt") << "quit\n";
  const Measured quit = runMeasured({"--monitor-script", "quit.txt"});
  const Measured zero = runMeasured({"--monitor-script", "/dev/zero"});
  ASSERT_EQ(quit.status, 0);
  EXPECT_EQ(zero.status, 1);
  // The line buffer stays within its limit: no more than a few times the
  // memory of a run that reads one short line.
  EXPECT_LT(zero.peakKiB, 2 * quit.peakKiB + 16 * 1024) << "quit: " << quit.peakKiB << " KiB";
}

TEST(MonitorScriptInput, EndlessLineStopsAtTheLimitWithAnError) {
  ScopedTempDir dir;
  // /dev/zero never ends a line; the reader stops at the limit, its memory
  // bounded by it, and the run fails.
  const RunnerResult script = runRunnerBounded("--monitor-script /dev/zero", kBoundSeconds);
  EXPECT_EQ(script.status, 1);
  EXPECT_EQ(script.out, "d328-run: the monitor stopped reading /dev/zero: line 1 is longer than 65536 characters\n");
  const RunnerResult piped = runRunnerBounded("--monitor < /dev/zero", kBoundSeconds);
  EXPECT_EQ(piped.status, 1);
  EXPECT_EQ(piped.out,
            "d328-run: the monitor stopped reading standard input: line 1 is longer than 65536 characters\n");
}

TEST(MonitorScriptInput, LinesUpToTheLimitRunAndALongerOneStopsTheScript) {
  ScopedTempDir dir;
  std::ofstream("s.txt") << "deposit 10 0701\n; " << std::string(65536 - 2, 'x') << "\nexamine 10\n"
                         << std::string(65537, 'y') << "\nexamine 11\n";
  const RunnerResult r = runRunnerBounded("--monitor-script s.txt --save-state after.d328state", kBoundSeconds);
  EXPECT_EQ(r.status, 1);
  EXPECT_THAT(r.out, HasSubstr("d328> examine 10\n00010  0701  "));
  EXPECT_THAT(r.out, HasSubstr("d328-run: the monitor stopped reading s.txt: line 4 is longer than 65536 characters\n"));
  EXPECT_THAT(r.out, ::testing::Not(HasSubstr("examine 11")));
  // A run that failed saves no state.
  EXPECT_FALSE(std::filesystem::exists("after.d328state"));
}

TEST(MonitorScriptInput, ALastLineWithoutLineFeedAndCarriageReturnsAreTaken) {
  ScopedTempDir dir;
  std::ofstream("s.txt") << "deposit 10 0701\r\nexamine 10";
  const RunnerResult r = runRunnerBounded("--monitor-script s.txt", kBoundSeconds);
  EXPECT_EQ(r.status, 0) << r.out;
  EXPECT_THAT(r.out, HasSubstr("d328> examine 10\n00010  0701  "));
}

}  // namespace
