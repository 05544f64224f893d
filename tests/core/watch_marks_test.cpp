// The marks of the watched cells say that a store reached one of them: the
// named cells and nothing else, a range past 32767 going on at cell 0, and
// only cells below the first without a decoded entry are marked.
#include "core/watch_marks.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

TEST(WatchMarks, AStoreIsNotedWhenItReachesAMarkedCell) {
  struct Case {
    int first, count;
    bool written;
  };
  const Case cases[] = {
      {100, 1, true},   {99, 1, false},    {101, 5, false},  {96, 5, true},     {90, 10, false},
      {0, 1, false},    {32510, 1, true},  {32511, 1, false}, {32600, 4, false}, {32767, 2, false},
      {32767, 102, true},  // goes on at cell 0 up to 100
      {32767, 101, false},  // up to 99
      {100, 0, false},
      {-5, 1, true},  // a store named below cell 0: taken as any cell
  };
  for (const Case& c : cases) {
    auto marks = std::make_unique<WatchMarks>();
    marks->mark(100, 100);
    marks->mark(32510, 32767);  // only 32510 lies below the system area's cells
    marks->note(c.first, c.count);
    EXPECT_EQ(marks->written(), c.written) << c.first << "+" << c.count;
  }
}

TEST(WatchMarks, ClearedMarksNoteNothing) {
  auto marks = std::make_unique<WatchMarks>();
  marks->mark(0, 40000);
  marks->clear();
  marks->note(0, 32767);
  EXPECT_FALSE(marks->written());
}

}  // namespace
