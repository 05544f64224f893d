#pragma once
// The cells a debugger watches, as marks that the memory's write hook tests:
// a store into a marked cell says so, and only then are the watched cells
// compared with what was last seen. A watch costs nothing until one of its
// cells is written, however many cells it holds.
//
// Marks are kept below kDecodeEnd, where every writer names its cells; the
// cells above (the registers and the machine's own cells) and the pages that
// show the system area's segment are written without naming them, so a watch
// there is compared after every instruction (see the stop rule).
#include <array>
#include <cstdint>

#include "core/decode_cache.h"

struct WatchMarks {
  std::array<uint8_t, kDecodeEnd> marked{};  // 1: a watched cell
  // kWritten: a marked cell was written (or memory replaced) since the
  // watches were last compared. kEveryStep: the watches are compared after
  // every instruction all the same (the stop rule's). Zero: nothing to do
  // after an instruction, in one test.
  static constexpr uint8_t kWritten = 1, kEveryStep = 2;
  uint8_t look = 0;

  bool written() const { return look & kWritten; }
  void setWritten(bool on) { look = on ? look | kWritten : look & ~kWritten; }

  void clear() { marked.fill(0); }
  // Marks first..last, as far as they lie below kDecodeEnd.
  void mark(int first, int last) {
    if (first < 0) first = 0;
    for (int c = first; c <= last && c < kDecodeEnd; ++c) marked[static_cast<size_t>(c)] = 1;
  }
  // The cells first..first + count - 1 were written (count >= 1, first any
  // int); a range past cell 32767 goes on at cell 0, as its stores did.
  void note(int first, int count) {
    if ((look & kWritten) || count < 1) return;
    if (first < 0) return setWritten(true);  // wrapped from the top: any cell
    long from = first, to = static_cast<long>(first) + count - 1;
    if (to >= 32768) {
      if (to - 32768 >= kDecodeEnd) return setWritten(true);
      note(0, static_cast<int>(to - 32767));
    }
    if (to >= kDecodeEnd) to = kDecodeEnd - 1;
    for (long c = from; c <= to; ++c)
      if (marked[static_cast<size_t>(c)]) return setWritten(true);
  }
};
