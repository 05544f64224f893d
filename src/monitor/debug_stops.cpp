// Breakpoints and watches, and the run loop's checks of them between two
// instructions.
#include "monitor/debug_stops.h"

#include "core/machine.h"
#include "core/memory.h"
#include "core/system_area.h"
#include "core/text.h"
#include "core/x_register.h"
#include "disasm/listing_line.h"
#include "instructions/opcodes.h"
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

// True when the watched tetrads differ from those last seen; compared in
// place, as it is done after every instruction.
bool watchChanged(const Machine& m, const Watch& w) {
  if (w.seen.size() != 2 * static_cast<size_t>(w.last - w.first + 1)) return true;
  const uint8_t* seen = w.seen.data();
  for (int c = w.first; c <= w.last; ++c, seen += 2) {
    if (w.plane != 'A' && seen[0] != tetradAt(m, c, true)) return true;
    if (w.plane != 'B' && seen[1] != tetradAt(m, c, false)) return true;
  }
  return false;
}

// A watched range's value as the stop shows it: codes of the cells, or the
// register's tetrads as a row (sign, mantissa, exponent sign, exponent).
std::string watchValue(const Watch& w, const std::vector<uint8_t>& v) {
  std::string out;
  if (w.plane != 0) {
    for (size_t k = 0; k < v.size(); k += 2) {
      const int t = w.plane == 'B' ? v[k] : v[k + 1];
      if (k == 2 || k == 26 || k == 28) out += ' ';
      out += static_cast<char>(t < 10 ? '0' + t : 'A' + t - 10);
    }
    return out;
  }
  for (size_t k = 0; k < v.size(); k += 2) out += format(k == 0 ? "%02d%02d" : " %02d%02d", v[k], v[k + 1]);
  return out;
}

}  // namespace

bool setBreakpoint(DebugStops& s, int address) {
  address &= 32767;
  bool& b = s.breakAt[address];
  if (b) return false;
  b = true;
  ++s.breakCount;
  Breakpoint p;
  p.id = s.nextId++;
  p.address = address;
  s.breakpoints.push_back(p);
  return true;
}

bool clearBreakpoint(DebugStops& s, int address) {
  address &= 32767;
  bool& b = s.breakAt[address];
  if (!b) return false;
  b = false;
  --s.breakCount;
  std::erase_if(s.breakpoints, [address](const Breakpoint& p) { return p.address == address; });
  return true;
}

void clearBreakpoints(DebugStops& s) {
  s.breakAt.fill(false);
  s.breakCount = 0;
  s.breakpoints.clear();
}

Breakpoint* breakpointAt(DebugStops& s, int address) {
  for (Breakpoint& p : s.breakpoints)
    if (p.address == (address & 32767)) return &p;
  return nullptr;
}

void addWatch(DebugStops& s, Watch w) {
  w.id = s.nextId++;
  s.watches.push_back(std::move(w));
}

bool breakpointFires(Machine& m, DebugStops& s, int pc) {
  Breakpoint* p = breakpointAt(s, pc);
  if (!p) return true;
  if (p->condition && !conditionHolds(*p->condition, m, s.labels)) return false;
  ++p->hits;
  if (p->ignore > 0) {
    --p->ignore;
    return false;
  }
  return p->hits % p->every == 0;
}

void armDebugStops(Machine& m, DebugStops& s) {
  if (s.armed())
    m.debugStops = &s;
  else
    disarmDebugStops(m, s);
}

void disarmDebugStops(Machine& m, DebugStops& s) {
  if (m.debugStops == &s) m.debugStops = nullptr;
}

void rememberWatch(const Machine& m, Watch& w) { w.seen = watchedNow(m, w); }

void rememberWatches(const Machine& m, DebugStops& s) {
  for (Watch& w : s.watches) rememberWatch(m, w);
}

std::string watchStopText(Machine& m, DebugStops& s, int pc) {
  for (Watch& w : s.watches) {
    if (!watchChanged(m, w)) continue;
    std::vector<uint8_t> now = watchedNow(m, w);
    std::vector<uint8_t> before = std::move(w.seen);
    w.seen = std::move(now);
    if (w.condition && !conditionHolds(*w.condition, m, s.labels)) continue;
    ++w.hits;
    if (w.ignore > 0) {
      --w.ignore;
      continue;
    }
    int length = 0;
    std::string what;
    if (w.plane == 0 && w.last > w.first) {
      // A range names the cell that changed (the first, when several did).
      int changed = 0, first = -1;
      for (size_t k = 0; k < w.seen.size(); k += 2)
        if (w.seen[k] != before[k] || w.seen[k + 1] != before[k + 1]) {
          ++changed;
          if (first < 0) first = static_cast<int>(k);
        }
      what = format(": %05d changed from %02d%02d to %02d%02d", w.first + first / 2, before[first],
                    before[first + 1], w.seen[first], w.seen[first + 1]);
      if (changed > 1) what += format(" (%d cells changed)", changed);
    } else {
      what = " changed from " + watchValue(w, before) + " to " + watchValue(w, w.seen);
    }
    return "stop: watch " + w.name + what + " by " + monitorLine(m, pc, length, &s.labels) + "\n      now at " +
           lineAtPC(m, &s.labels) + "\n";
  }
  return "";
}

std::string monitorLine(const Machine& m, int a, int& length, const LabelTable* labels) {
  a &= 32767;
  const int B1 = m.memB[a], A1 = m.memA[a];
  const int next = (a + 1) & 32767;
  const int B2 = m.memB[next], A2 = m.memA[next];
  length = isTwoByte(B1) ? 2 : 1;
  std::string codes = length == 2 ? format("%02d%02d %02d%02d", B1, A1, B2, A2) : format("%02d%02d     ", B1, A1);
  std::string text = mnemonicText(a, B1 & 15, A1 & 15, B2 & 15, A2 & 15);
  while (!text.empty() && text.back() == ' ') text.pop_back();
  const std::string label = labels ? labels->nameOf(a) : "";
  return format("%05d%s  %s  %s", a, label.empty() ? "" : (" <" + label + ">").c_str(), codes.c_str(), text.c_str());
}

std::string lineAtPC(const Machine& m, const LabelTable* labels) {
  int length = 0;
  return monitorLine(m, m.PC, length, labels);
}

int stackPointer(const Machine& m) { return readAddressWord(m, kCellSP) & 32767; }

bool isCallAt(const Machine& m, int a, int& length) {
  a &= 32767;
  const int B1 = m.memB[a] & 15, A1 = m.memA[a] & 15, B2 = m.memB[(a + 1) & 32767] & 15;
  length = isTwoByte(B1) ? 2 : 1;
  return B1 <= 3 || (B1 == 12 && A1 == 5) || (B1 == 10 && (A1 == 13 || A1 == 14)) ||
         (B1 == 4 && A1 == 13 && B2 == 1);
}

std::string returnStopText(const Machine& m, DebugStops& s) {
  const DebugStops::Return& r = *s.returnStop;
  if ((r.at >= 0 && (m.PC & 32767) != r.at) || stackPointer(m) < r.minSP) return "";
  const std::string why = "stop: " + r.why + " " + lineAtPC(m, &s.labels) + "\n";
  s.returnStop.reset();
  return why;
}

void haltAsStopKey(Machine& m) {
  if (!m.machineRunning) return;
  m.programMode = 0;
  endEntry(m);
  stopAndShowYX(m);
}

void stopForDebugging(Machine& m, DebugStops& s, const std::string& why) {
  haltAsStopKey(m);
  // Any stop ends a next or a finish.
  s.returnStop.reset();
  s.lastStop = why;
  ++s.stopCount;
}

bool stopBeforeInstruction(Machine& m, DebugStops& s) {
  const int pc = m.PC & 32767;
  if (pc == s.passBreakAt) return false;
  if (s.returnStop) {
    const std::string why = returnStopText(m, s);
    if (!why.empty()) {
      armDebugStops(m, s);
      stopForDebugging(m, s, why);
      return true;
    }
  }
  if (pc == s.untilAt) {
    s.untilAt = -1;
    armDebugStops(m, s);
    stopForDebugging(m, s, "stop: reached " + lineAtPC(m, &s.labels) + "\n");
    return true;
  }
  if (!s.breakAt[pc] || !breakpointFires(m, s, pc)) return false;
  stopForDebugging(m, s, "stop: breakpoint at " + lineAtPC(m, &s.labels) + "\n");
  s.passBreakAt = pc;
  return true;
}

bool stopAfterInstruction(Machine& m, DebugStops& s, int pc) {
  s.passBreakAt = -1;
  if (s.watches.empty()) return false;
  const std::string why = watchStopText(m, s, pc);
  if (why.empty()) return false;
  stopForDebugging(m, s, why);
  return true;
}
