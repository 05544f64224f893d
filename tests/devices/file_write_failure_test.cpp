// Files never report a failed write as done: the printer file, the listing and
// the tape on a full disk (a file size limit, RLIMIT_FSIZE, with SIGXFSZ
// ignored so that the write fails with EFBIG instead of ending the process)
// and in a directory that refuses new files even to root (/proc).
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/resource.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <string>
#include <vector>

#include "channel_temp_dir.h"
#include "core/memory.h"
#include "devices/printer.h"
#include "disasm/disassembler.h"
#include "instruction_test_support.h"
#include "tape_test_support.h"

namespace {

namespace fs = std::filesystem;

const char* const kNotCreated = "Txt-file not created";
const char* const kNotWritten = "Txt-file not written";
const char* const kNothingDone = " Disassembler:  nothing done. ";
const char* const kDone = " Done. ";

// Files of this process may not grow past `bytes` while it lives.
class FileSizeLimit {
 public:
  explicit FileSizeLimit(rlim_t bytes) {
    oldHandler_ = std::signal(SIGXFSZ, SIG_IGN);
    getrlimit(RLIMIT_FSIZE, &old_);
    rlimit limit = old_;
    limit.rlim_cur = bytes;
    setrlimit(RLIMIT_FSIZE, &limit);
  }
  ~FileSizeLimit() {
    setrlimit(RLIMIT_FSIZE, &old_);
    std::signal(SIGXFSZ, oldHandler_);
  }

 private:
  rlimit old_{};
  void (*oldHandler_)(int) = SIG_DFL;
};

struct WriteFailure : ::testing::Test {
  TapeMachine t;
  ScopedTempDir cwd;
  Machine& m = t.m;

  std::vector<std::string> files() const {
    std::vector<std::string> names;
    for (auto& e : fs::directory_iterator(fs::current_path())) names.push_back(e.path().filename().string());
    return names;
  }
  std::vector<std::string> texts() const {
    std::vector<std::string> v;
    for (const auto& b : t.host.boxes) v.push_back(b.text);
    return v;
  }
  void listMemory() {
    t.host.answers.push_back(Answer::No);
    runDisassembler(m);
  }
};

TEST_F(WriteFailure, HomeOnAFullDiskSaysTheFileWasNotCreatedAndLeavesNone) {
  FileSizeLimit full(0);
  printerHomeKey(m);
  EXPECT_EQ(texts(), std::vector<std::string>{kNotCreated});
  EXPECT_EQ(m.printer.printerFileOpen, 0);
  EXPECT_TRUE(files().empty());
  EXPECT_FALSE(printByte(m, 4, 1));
}

TEST_F(WriteFailure, ALineThatCannotBeWrittenSwitchesPrintingOff) {
  printerHomeKey(m);
  ASSERT_EQ(m.printer.printerFileOpen, 1);
  FileSizeLimit full(m.printer.printerBytes + 3);
  for (int c : {'H', 'E', 'L', 'L', 'O'}) EXPECT_TRUE(printByte(m, c / 16, c % 16));
  EXPECT_FALSE(printByte(m, 0, 10));
  EXPECT_EQ(texts(), std::vector<std::string>{kNotWritten});
  EXPECT_EQ(m.printer.printerOn, 0);
  EXPECT_EQ(m.printer.printerActive, 0);
  EXPECT_EQ(m.printer.printerFileOpen, 0);
  EXPECT_FALSE(printByte(m, 0, 10));
  EXPECT_EQ(t.host.boxes.size(), 1u);
}

TEST_F(WriteFailure, ListingOnAFullDiskIsNotDoneAndLeavesNoFile) {
  FileSizeLimit full(4096);  // the memory listing is some 700 KB
  listMemory();
  ASSERT_EQ(t.host.boxes.size(), 2u);
  EXPECT_EQ(t.host.boxes[1].caption, kNothingDone);
  EXPECT_NE(t.host.boxes[1].text, kDone);
  EXPECT_TRUE(files().empty());
  EXPECT_EQ(m.listingMode, 0);
  EXPECT_EQ(m.printer.printerFileOpen, 0);
}

TEST_F(WriteFailure, ListingIntoAFullPrinterFileSwitchesPrintingOff) {
  printerHomeKey(m);
  FileSizeLimit full(4096);
  listMemory();
  EXPECT_EQ(t.host.captions().back(), "Error");
  EXPECT_EQ(texts().back(), kNotWritten);
  EXPECT_EQ(m.printer.printerOn, 0);
  EXPECT_EQ(m.printer.printerFileOpen, 0);
  for (const auto& text : texts()) EXPECT_NE(text, kDone);
}

// Root may write into a read-only directory; /proc takes no new file from
// anyone, which is what a directory that refuses the file looks like.
bool procRefusesNewFiles() {
  int fd = open("/proc/d328-probe.txt", O_CREAT | O_WRONLY | O_EXCL, 0644);
  if (fd >= 0) {
    close(fd);
    unlink("/proc/d328-probe.txt");
    return false;
  }
  return true;
}

TEST_F(WriteFailure, ADirectoryThatRefusesFilesGetsNeitherPrinterFileNorListing) {
  if (!procRefusesNewFiles()) GTEST_SKIP() << "/proc accepts new files here";
  fs::current_path("/proc");
  printerHomeKey(m);
  printerHomeKey(m);  // the second press switches the printer without a file off
  EXPECT_EQ(m.printer.printerOn, 0);
  listMemory();
  EXPECT_EQ(texts(), (std::vector<std::string>{kNotCreated, " YES - disassemble txt-file,  NO - disasemble memory ",
                                               kNotCreated}));
}

TEST_F(WriteFailure, SavexOnAFullDiskStopsWithTheTapeLamp) {
  t.openTapeWith("");
  for (int a = 0; a < 20; ++a) t.setCell(a, 605);
  t.setCell(20, 512);
  FileSizeLimit full(40);
  m.programMode = 1;
  exec(m, 12, 3);  // SAVEX
  EXPECT_EQ(m.tapeLamp, kLampLit);
  EXPECT_EQ(m.programMode, 0);
  EXPECT_EQ(m.tape.tapeReady, 0);
  EXPECT_EQ(m.tape.dwC, 0);
}

TEST_F(WriteFailure, SaverOnAFullDiskLightsTheTapeLamp) {
  t.openTapeWith("");
  FileSizeLimit full(100);
  exec(m, 4, 12, 11, 3);  // SAVER 3
  EXPECT_EQ(m.tapeLamp, kLampLit);
  EXPECT_EQ(m.tape.tapeReady, 0);
  EXPECT_EQ(m.tape.dwC, 0);
}

}  // namespace
