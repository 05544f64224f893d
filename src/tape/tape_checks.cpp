// Checks every tape instruction shares: the file name, the start of a
// record, the skipping of LOADR blocks and the tape motion on the panel.
#include "tape/tape_checks.h"

#include <algorithm>
#include <cstring>

#include "core/machine.h"
#include "tape/tape_io.h"
#include "tape/tape_progress.h"
#include "tape/tape_text.h"

bool checkTxtName(const Machine& m) {
  const std::string& p = m.tape.path;
  if (p.size() < 3) return false;
  const std::string tail = p.substr(p.size() - 3);
  return tail == "txt" || tail == "TXT";
}

int checkRecordStart(Machine& m, int64_t p) {
  TapeReader reader(m);
  TapeReader::View v = reader.window(p, 256);
  const bool readFailed = v.n < 0;
  // The text buffer holds 255 characters and ends at the first zero byte.
  int len = readFailed ? 0 : std::min(v.n, 255);
  if (len > 0) {
    const void* zero = std::memchr(v.p, '\0', static_cast<size_t>(len));
    if (zero) len = static_cast<int>(static_cast<const char*>(zero) - v.p);
  }
  const char* text = len > 0 ? v.p : "";

  ParsedNumber first = parseNumber(text, len);
  ParsedNumber second = parseNumber(text + first.length, len - first.length);
  const int secondEnd = first.length + second.length;

  int errors = 0;
  if (first.value < 0 || first.value > 1515) ++errors;
  if (second.value < 0 || second.value > 1515) ++errors;
  if (readFailed || !std::memchr(text + secondEnd, '\n', static_cast<size_t>(len - secondEnd))) ++errors;
  if (!std::memchr(text + first.length, '\n', static_cast<size_t>(second.length))) ++errors;
  return errors;
}

namespace {

// Offset just after the first c in the search window at dwC; -1 when the
// window holds none (or, with mustBeWhole, was not read whole).
int64_t afterNext(Machine& m, TapeReader& r, char c, bool mustBeWhole) {
  TapeState& t = m.tape;
  TapeReader::View v = r.window(t.dwC, kSearchWindow);
  if (v.n < 0) return -1;
  if (mustBeWhole && v.n < std::min<int64_t>(kSearchWindow, t.FileSize - t.dwC)) return -1;
  const void* hit = std::memchr(v.p, c, static_cast<size_t>(v.n));
  if (!hit) return -1;
  return t.dwC + (static_cast<const char*>(hit) - v.p) + 1;
}

}  // namespace

int skipBlocks(Machine& m) {
  TapeState& t = m.tape;
  if (!t.openedFileIn || t.dwC + 5 > t.FileSize) {
    m.tapeLamp = kLampLit;
    return 0;
  }
  TapeReader r(m);
  TapeReader::View first = r.window(t.dwC, kSearchWindow);
  if (first.n < 0) {
    m.tapeLamp = kLampLit;
    return 0;
  }
  if (!std::memchr(first.p, '_', static_cast<size_t>(first.n))) return 0;

  int64_t saved = t.dwC;
  auto fail = [&] {
    t.dwC = saved;
    m.tapeLamp = kLampLit;
    return 0;
  };
  // Moves just after the next c; false when there is none or fewer than
  // `room` bytes follow.
  auto passNext = [&](char c, bool mustBeWhole, int64_t room) {
    const int64_t next = afterNext(m, r, c, mustBeWhole);
    if (next < 0) return false;
    t.dwC = next;
    return t.dwC + room <= t.FileSize;
  };

  // The opening line of the first block (the window at dwC holds its '_').
  if (!passNext('_', false, 4) || !passNext('\n', true, 4)) return fail();

  // A file of many blocks takes long: the window keeps answering, Esc stops.
  TapeProgress progress(m);
  for (;;) {
    saved = t.dwC;
    // The 256 codes of the block.
    for (int count = 0; count < 256;) {
      if (!progress.keepGoing()) return fail();
      if (t.dwC + 4 >= t.FileSize) return 0;  // cut short inside the block
      ++count;
      TapeReader::View v = r.window(t.dwC, kNumberWindow);
      ParsedNumber n = v.n > 0 ? parseNumber(v.p, v.n) : ParsedNumber{};
      t.dwC += n.length + 1;
    }
    // The closing line.
    if (!passNext('_', false, 4)) return fail();
    const int64_t next = afterNext(m, r, '\n', false);
    if (next < 0) return fail();
    t.dwC = next;
    if (t.dwC + 256 > t.FileSize) return 1;

    // Another block at once?
    saved = t.dwC;
    if (r.byteAt(t.dwC) != '_' || !passNext('_', false, 256)) return 1;
    if (!passNext('\n', true, 4)) return fail();
  }
}

void showTapeMotion(Machine& m, unsigned pauseMs) {
  if (m.display.viewMode != kViewMachine) return;
  const uint32_t start = m.host->tickCount();
  m.display.tapeMoving = 1;
  // Bounded, so that a clock that stands still cannot hold the machine.
  for (int frames = 0; frames < 50; ++frames) {
    m.host->drawAndPresent();
    m.host->sleepMs(10);
    if (m.host->tickCount() - start >= 100) break;
  }
  m.display.tapeMoving = 0;
  m.host->drawAndPresent();
  m.host->sleepMs(pauseMs);
}
