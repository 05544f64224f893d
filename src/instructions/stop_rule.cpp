// The stop rule's conditions and their test between two instructions.
#include "instructions/stop_rule.h"

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <utility>

#include "core/machine.h"
#include "core/memory.h"
#include "core/mirror_partners.h"
#include "core/system_area.h"
#include "core/x_register.h"
#include "instructions/run_loop.h"

namespace {

int tetradAt(const Machine& m, int cell, bool high) { return high ? m.memB[cell] : m.memA[cell]; }

// The watched tetrads now, two per cell (high, low); a plane keeps only its own.
std::vector<uint8_t> watchedNow(const Machine& m, const Watch& w) {
  std::vector<uint8_t> now;
  for (int c = w.first; c <= w.last; ++c) {
    now.push_back(w.plane == 'A' ? 0 : static_cast<uint8_t>(tetradAt(m, c, true)));
    now.push_back(w.plane == 'B' ? 0 : static_cast<uint8_t>(tetradAt(m, c, false)));
  }
  return now;
}

// The check of the marks: no watch changed while none of its cells was
// written (for the re-decode check).
void checkWatchesUnchanged(const Machine& m, const DebugStops& s) {
  for (const Watch& w : s.watches)
    if (watchChanged(m, w)) {
      std::fprintf(stderr, "d328: the watch %s changed at %d without a store that named its cells\n",
                   w.name.c_str(), m.PC);
      std::abort();
    }
}

// A watch that holds a cell written without being named: at or above
// kDecodeEnd, or in a page below the system area that shows its segment.
bool watchedEveryStep(const Machine& m, const Watch& w) {
  if (w.last >= kDecodeEnd) return true;
  if (m.EqSeg <= 0) return false;
  if (!mirror_detail::knownEqSeg(m.EqSeg)) return true;
  for (int page = w.first / kPageCells; page <= w.last / kPageCells; ++page)
    if (page < 3 && (mirror_detail::partnerMask(m.EqSeg, page) & 8)) return true;
  return false;
}

// The marks stand for the watches set now.
bool marksMadeFrom(const DebugStops& s) {
  if (s.markedRanges.size() != s.watches.size()) return false;
  for (size_t k = 0; k < s.watches.size(); ++k)
    if (s.markedRanges[k][0] != s.watches[k].first || s.markedRanges[k][1] != s.watches[k].last) return false;
  return true;
}

// The marks made anew when the watched ranges changed, the machine pointed
// at them while any cell is watched, and the watches compared after every
// instruction worked out for the pages as they are.
void syncMarks(Machine& m, DebugStops& s) {
  if (!marksMadeFrom(s)) {
    s.marks.clear();
    s.markedRanges.clear();
    for (const Watch& w : s.watches) {
      s.marks.mark(w.first, w.last);
      s.markedRanges.push_back({w.first, w.last});
    }
    s.marks.setWritten(true);  // new watches: taken as seen when a run starts
  }
  s.compareEveryStep = s.compareAlways && !s.watches.empty();
  for (const Watch& w : s.watches) s.compareEveryStep |= watchedEveryStep(m, w);
  const bool everyStep = s.compareEveryStep || (m.decoded.check && !s.watches.empty());
  s.marks.look = (s.marks.look & WatchMarks::kWritten) | (everyStep ? WatchMarks::kEveryStep : 0);
  if (m.debugStops == &s) m.watchMarks = s.watches.empty() ? nullptr : &s.marks;
}

void record(Machine& m, DebugStops& s, const StopEvent& e) {
  stopForDebugging(m, s, e.kind, s.describe ? s.describe(m, e) : std::string());
}

// A number no set of breakpoints had before: the decode cache's marks name
// the set and its version, and a new set at the same address must not pass
// for the old one.
uint64_t newBreakVersion() {
  static std::atomic<uint64_t> last{0};
  return ++last;
}

}  // namespace

bool setBreakpoint(DebugStops& s, int address) {
  bool& b = s.breakAt[address & 32767];
  if (b) return false;
  b = true;
  ++s.breakCount;
  s.breakVersion = newBreakVersion();
  return true;
}

bool clearBreakpoint(DebugStops& s, int address) {
  bool& b = s.breakAt[address & 32767];
  if (!b) return false;
  b = false;
  --s.breakCount;
  s.breakVersion = newBreakVersion();
  return true;
}

void clearBreakpoints(DebugStops& s) {
  s.breakAt.fill(false);
  s.breakCount = 0;
  s.breakVersion = newBreakVersion();
}

void markBreakpoints(Machine& m, const DebugStops& s) {
  DecodeCache& c = m.decoded;
  if (c.marksOf == &s && c.marksVersion == s.breakVersion) return;
  for (int a = 0; a < kDecodeEnd; ++a) c.setStopMark(a, s.breakAt[a]);
  c.marksOf = &s;
  c.marksVersion = s.breakVersion;
}

void unmarkBreakpoints(Machine& m) {
  DecodeCache& c = m.decoded;
  if (!c.marksOf) return;
  for (int a = 0; a < kDecodeEnd; ++a) c.setStopMark(a, false);
  c.marksOf = nullptr;
}

void armDebugStops(Machine& m, DebugStops& s) {
  if (s.armed()) {
    m.debugStops = &s;
    syncMarks(m, s);
  } else {
    disarmDebugStops(m, s);
  }
}

void disarmDebugStops(Machine& m, DebugStops& s) {
  if (m.debugStops == &s) m.debugStops = nullptr;
  if (m.watchMarks == &s.marks) m.watchMarks = nullptr;
}

void rememberWatch(const Machine& m, Watch& w) { w.seen = watchedNow(m, w); }

// Compared in place, as it is done after every instruction.
bool watchChanged(const Machine& m, const Watch& w) {
  if (w.seen.size() != 2 * static_cast<size_t>(w.last - w.first + 1)) return true;
  const uint8_t* seen = w.seen.data();
  for (int c = w.first; c <= w.last; ++c, seen += 2) {
    if (w.plane != 'A' && seen[0] != tetradAt(m, c, true)) return true;
    if (w.plane != 'B' && seen[1] != tetradAt(m, c, false)) return true;
  }
  return false;
}

void rememberWatches(Machine& m, DebugStops& s) {
  syncMarks(m, s);
  for (Watch& w : s.watches) rememberWatch(m, w);
  s.marks.setWritten(false);
}

void watchesAtRunStart(Machine& m, DebugStops& s) {
  syncMarks(m, s);
  bool unseen = false;
  for (const Watch& w : s.watches) unseen |= w.seen.size() != 2 * static_cast<size_t>(w.last - w.first + 1);
  if (s.marks.written() || s.compareEveryStep || unseen) rememberWatches(m, s);
}

std::optional<StopEvent> watchHit(const Machine& m, Watch& w, int pc) {
  if (!watchChanged(m, w)) return std::nullopt;
  StopEvent e(StopKind::Watch);
  e.watch = &w;
  e.before = std::move(w.seen);
  e.by = pc;
  rememberWatch(m, w);
  return e;
}

int stackPointer(const Machine& m) { return readAddressWord(m, kCellSP) & 32767; }

bool stopBeforeInstruction(Machine& m, DebugStops& s) {
  const int pc = m.PC & 32767;
  if (s.returnStop && (s.returnStop->at < 0 || s.returnStop->at == pc) && stackPointer(m) >= s.returnStop->minSP) {
    record(m, s, StopEvent(StopKind::Return));
    return true;
  }
  if (pc == s.passBreakAt) return false;
  if (pc == s.untilAt) {
    record(m, s, StopEvent(StopKind::Until));
    return true;
  }
  if (!s.breakAt[pc] || (s.breakFires && !s.breakFires(m, pc))) return false;
  record(m, s, StopEvent(StopKind::Breakpoint));
  s.passBreakAt = pc;
  return true;
}

bool stopAfterInstruction(Machine& m, DebugStops& s, int pc) {
  s.passBreakAt = -1;
  const bool stepsDone = s.stepsLeft > 0 && --s.stepsLeft == 0;
  if (s.marks.written() || s.compareEveryStep) {
    // Memory replaced may have brought other pages: which watches are
    // compared every time is worked out again.
    if (s.marks.written()) syncMarks(m, s);
    s.marks.setWritten(false);
    for (Watch& w : s.watches) {
      std::optional<StopEvent> e = watchHit(m, w, pc);
      if (!e || (s.watchFires && !s.watchFires(m, w))) continue;
      // The watches after this one are taken as seen when the run goes on.
      s.marks.setWritten(true);
      record(m, s, *e);
      return true;
    }
  } else if (m.decoded.check) [[unlikely]] {
    checkWatchesUnchanged(m, s);
  }
  if (!stepsDone) return false;
  armDebugStops(m, s);
  if (m.machineRunning != 1) return false;  // the program's own stop comes first
  StopEvent e(StopKind::Steps);
  e.by = pc;
  e.steps = s.stepsAsked;
  record(m, s, e);
  return true;
}

void haltAsStopKey(Machine& m) {
  if (!m.machineRunning) return;
  m.programMode = 0;
  endEntry(m);
  stopAndShowYX(m);
}

void endRunConditions(Machine& m, DebugStops& s) {
  s.untilAt = -1;
  s.stepsLeft = 0;
  s.returnStop.reset();
  armDebugStops(m, s);
}

void stopForDebugging(Machine& m, DebugStops& s, StopKind kind, const std::string& why) {
  haltAsStopKey(m);
  endRunConditions(m, s);
  s.lastKind = kind;
  s.lastStop = why;
  ++s.stopCount;
}
