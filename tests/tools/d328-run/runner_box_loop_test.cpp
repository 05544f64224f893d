// A question that asks again for ever in a scripted run: the runner's host
// stops it after its limit of boxes in a row, each box costs no memory, and the
// runner ends with its own status and message.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>
#include <ostream>
#include <string>

#include "core/vk.h"
#include "d328-run/runner_host.h"
#include "runner_support.h"
#include "test_support.h"
#include "frontend/front_end.h"

// AddressSanitizer keeps freed blocks in a quarantine of up to 256 MB before
// it reuses them, so resident memory grows with every freed box there; the
// memory check holds for the plain build only.
#if defined(__SANITIZE_ADDRESS__)
#define D328_FREES_QUARANTINED 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define D328_FREES_QUARANTINED 1
#endif
#endif

namespace {

using ::testing::HasSubstr;

// Resident memory of this process in KiB, from /proc.
long residentKiB() {
  std::ifstream statm("/proc/self/statm");
  long pages = 0, resident = 0;
  statm >> pages >> resident;
  return resident * (sysconf(_SC_PAGESIZE) / 1024);
}

TEST(BoxLoopGuard, CountsOnlyBoxesWithNothingBetweenThem) {
  BoxLoopGuard guard(3);
  // Three boxes at one point of the run, then an instruction: the count starts again.
  for (int i = 0; i < 3; ++i) guard.answered("A", {10, 0});
  EXPECT_NO_THROW(guard.answered("A", {11, 0}));
  EXPECT_NO_THROW(guard.answered("A", {11, 0}));
  EXPECT_NO_THROW(guard.answered("A", {11, 0}));
  // A token taken starts it again as well.
  EXPECT_NO_THROW(guard.answered("A", {11, 1}));
  EXPECT_NO_THROW(guard.answered("A", {11, 1}));
  EXPECT_NO_THROW(guard.answered("A", {11, 1}));
  try {
    guard.answered("B | again", {11, 1});
    FAIL() << "the fourth box in a row passed";
  } catch (const EndlessBoxes& e) {
    EXPECT_EQ(e.box, "B | again");
    EXPECT_EQ(e.count, 4u);
  }
}

TEST(BoxLoopGuard, DelayQuestionAnsweredYesForEverStopsWithFlatMemory) {
  // Option key D with the answer Yes for every box and no number for the
  // dialog: "Change dwN_delay?" and the cancelled dialog alternate for ever.
  constexpr uint64_t kLimit = 40000;
  constexpr int kFirstLook = 4000;
  TestMachine t(false);
  std::ostream nowhere(nullptr);
  BoxLoopGuard guard(kLimit);
  attachRunnerHost(t.host, nowhere, guard, [&] { return RunProgress{t.m.instructionsExecuted, 7}; });
  startUp(t.m);
  onMenu(t.m, MENU_DISPLAY);
  onKeyDown(t.m, VK_F1);
  onKeyUp(t.m, VK_F1);

  // Memory is looked at once the loop runs (the first boxes may still grow
  // the heap to its working size) and again when the guard stops it.
  long before = 0;
  int seen = 0;
  const auto logged = t.host.onBox;
  t.host.onBox = [&](const RecordedBox& b) {
    if (++seen == kFirstLook) before = residentKiB();
    logged(b);
  };
  try {
    onKeyDown(t.m, 'D');
    onKeyUp(t.m, 'D');
    FAIL() << "the question loop was not stopped";
  } catch (const EndlessBoxes& e) {
    EXPECT_EQ(e.count, kLimit + 1);
    // The last box is the number dialog (the limit is even, the questions come first).
    EXPECT_THAT(e.box, HasSubstr("Cycles before sleep 1 ms"));
  }
  const long after = residentKiB();
  ASSERT_GT(before, 0);
  EXPECT_TRUE(t.host.boxes.empty());
  EXPECT_TRUE(t.host.dialogs.empty());
#ifndef D328_FREES_QUARANTINED
  // Half of the boxes are questions, half dialogs; kept, they would take
  // some 200 bytes each, over 7 MB here.
  EXPECT_LT(after - before, 1024) << "KiB grown over " << kLimit - kFirstLook << " boxes";
#else
  (void)after;
#endif
}

TEST(RunnerBoxLoop, EndsWithItsStatusAndNamesTheBox) {
  RunnerResult r = runRunner("--box-limit 50 --number 5 menu:display F1 D");
  EXPECT_EQ(r.status, 3);
  EXPECT_THAT(r.out, HasSubstr("d328-run: stopped after 51 boxes in a row with no instruction run and no token "
                               "taken; the box that repeats: "));
  EXPECT_THAT(r.out, HasSubstr("dwN_delay"));
  // The default limit ends it too.
  EXPECT_EQ(runRunner("--number 5 menu:display F1 D", "2>/dev/null").status, 3);
}

TEST(RunnerBoxLoop, BoxesThatEndAreNotStopped) {
  // Five boxes in a row (delay, dwN_delay, dialog, dwN_delay No, PAUSER) under a limit of five.
  RunnerResult r = runRunner("--box-limit 5 --answers y,y,n,n --number 250 menu:display F1 D");
  EXPECT_EQ(r.status, 0) << r.out;
  EXPECT_EQ(runRunner("--box-limit 4 --answers y,y,n,n --number 250 menu:display F1 D").status, 3);
  EXPECT_EQ(runRunner("--box-limit 0 F1").status, 2);
}

}  // namespace
