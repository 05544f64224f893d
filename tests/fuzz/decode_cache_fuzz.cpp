// Random programs run twice, through the decode cache (with its fast
// stretches and superinstructions) and with it off (every instruction read
// and decoded as it runs, one pass at a time), on two machines that start
// equal: after every batch of instructions every cell of memory and the
// machine's working fields must be equal, and at the end the segments and
// (for one input in 64) the whole saved state. The first byte picks the pages
// that share a segment (none, P0 = P1, P0 = P2, P1 = P3, P0 = P3: its value
// modulo 5) and whether the next 32 bytes fill the registers R0..R14 (bit 3:
// so that stores through them land in the program, in the mirrored pages and
// in the system area); the second byte whether the batches are the shells'
// (bit 0: they end after a pass that is not plain), whether the keyboard and
// printer interrupts are enabled (bit 1: a store into cell 32541 raises
// them), and whether three breakpoints are set (bit 2: at the addresses the
// next three bytes give, times 2, below 512); the rest is the program from
// cell 0.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>

#include "core/memory.h"
#include "core/system_area.h"
#include "fuzz_support.h"
#include "fuzz_target.h"
#include "instructions/run_road.h"
#include "instructions/stop_rule.h"
#include "state/state_file.h"

namespace {

constexpr int kBatches = 16;
constexpr uint64_t kBatch = 128;
constexpr int kProgramCells = 4096;

struct Twin {
  ScriptedHost host;
  std::unique_ptr<Machine> m = std::make_unique<Machine>();
  Twin() {
    host.keepRecords = false;
    m->host = &host;
    startUp(*m);
  }
};

// The two machines of the process, brought back to the start state before
// every input on clocks that read the same.
struct Twins {
  Twin cached, plain;
  std::unique_ptr<Machine> started;
  Twins() {
    started = std::make_unique<Machine>();
    ScriptedHost quiet;
    started->host = &quiet;
    startUp(*started);
    started->host = nullptr;
    plain.m->decoded.enabled = false;
  }
  void reset() {
    for (Twin* t : {&cached, &plain}) {
      t->host.now = 100000;
      t->host.answers.clear();
      t->host.defaultAnswer = Answer::Yes;
      resetToStart(*t->m, *started);
    }
  }
};

[[noreturn]] void differ(const char* what, int batch) {
  std::fprintf(stderr, "decode_cache: the machines differ in %s after batch %d\n", what, batch);
  std::abort();
}

void compare(const Machine& a, const Machine& b, int batch) {
  if (std::memcmp(a.memB, b.memB, sizeof a.memB) != 0 || std::memcmp(a.memA, b.memA, sizeof a.memA) != 0)
    differ("memory", batch);
  if (a.PC != b.PC || a.programMode != b.programMode || a.machineRunning != b.machineRunning ||
      a.instructionsExecuted != b.instructionsExecuted || a.B1 != b.B1 || a.A1 != b.A1 || a.B2 != b.B2 ||
      a.A2 != b.A2 || a.twoByte != b.twoByte || a.jumpTaken != b.jumpTaken || a.lastPC != b.lastPC ||
      a.formerPC != b.formerPC || a.overflowLamp != b.overflowLamp || a.EqSeg != b.EqSeg ||
      a.intLevel != b.intLevel || a.opLatched != b.opLatched || a.nBit != b.nBit ||
      std::memcmp(&a.dbl_X, &b.dbl_X, sizeof a.dbl_X) != 0 || std::memcmp(&a.dbl_Y, &b.dbl_Y, sizeof a.dbl_Y) != 0)
    differ("the working fields", batch);
  if (a.keyIntRequest != b.keyIntRequest || a.printerIntRequest != b.printerIntRequest ||
      a.opInterrupt != b.opInterrupt || a.screenChanged != b.screenChanged ||
      a.showWhileRunning != b.showWhileRunning || a.showCountdown != b.showCountdown ||
      a.waitLamp != b.waitLamp || a.tapeLamp != b.tapeLamp || a.entryActive != b.entryActive ||
      a.ins.entryDigits != b.ins.entryDigits || a.ins.entryPoint != b.ins.entryPoint ||
      a.ins.exponentEntry != b.ins.exponentEntry || a.c_P != b.c_P || a.c_PP != b.c_PP)
    differ("the pass's fields", batch);
}

// The stops of each machine: three breakpoints from the input, or none.
struct Breakpoints {
  DebugStops stops;
  Breakpoints(Machine& m, const uint8_t* at, bool on) {
    if (!on) return;
    for (int k = 0; k < 3; ++k) setBreakpoint(stops, 2 * (at[k] % 256));
    armDebugStops(m, stops);
  }
};

void compareStops(const Breakpoints& a, const Breakpoints& b, int batch) {
  if (a.stops.stopCount != b.stops.stopCount || a.stops.passBreakAt != b.stops.passBreakAt ||
      a.stops.lastStop != b.stops.lastStop)
    differ("the stops", batch);
}

// The watched range that two bytes name: where (program, a mirroring page,
// the system area, a thousand cells) and how long.
Watch watchOf(uint8_t where, uint8_t at) {
  const int length = 1 + (where >> 2) % 32;
  int first = (at * 16) % kProgramCells;
  if (where % 4 == 1) first += kPageCells * (1 + (at >> 6) % 3);
  if (where % 4 == 2) first = kSystemAreaStart + at;
  const int last = where % 4 == 3 ? first + 999 : first + length - 1;
  return Watch{first, last < 32767 ? last : 32767, 0, "w", {}, 1};
}

void armWatch(Machine& m, DebugStops& s, const Watch& w, bool compareAlways) {
  disarmDebugStops(m, s);
  s = DebugStops();
  s.compareAlways = compareAlways;
  s.describe = [](const Machine& m, const StopEvent& e) {
    return std::to_string(e.by) + " " + std::to_string(m.PC) + " " + std::to_string(e.before.size());
  };
  s.watches.push_back(w);
  armDebugStops(m, s);
}

void compareStops(const DebugStops& a, const DebugStops& b, int batch) {
  if (a.stopCount != b.stopCount || a.lastStop != b.lastStop || a.watches[0].seen != b.watches[0].seen)
    differ("the watch's stops", batch);
}

size_t load(Machine& m, const uint8_t* data, size_t size) {
  const int pages = data[0] % 5;
  if (pages == 1) m.P1 = m.P0;
  if (pages == 2) m.P2 = m.P0;
  if (pages == 3) m.P3 = m.P1;
  if (pages == 4) m.P3 = m.P0;
  m.EqSeg = classifyEqSeg(m.P0, m.P1, m.P2, m.P3);
  size_t at = data[0] & 16 ? 3 : 1;
  if (data[0] & 8) {
    for (int c = 0; c < 30 && at < size; ++c, ++at) {
      m.memB[kCellR + c] = data[at] >> 4;
      m.memA[kCellR + c] = data[at] & 15;
    }
    mirrored(m, kCellR, 30);
  }
  int cells = 0;
  for (; at < size && cells < kProgramCells; ++at, ++cells) {
    m.memB[cells] = data[at] >> 4;
    m.memA[cells] = data[at] & 15;
  }
  mirrored(m, 0, cells);
  m.PC = 0;
  m.programMode = 1;
  m.machineRunning = 1;
  return at;
}

}  // namespace

D328_FUZZ_TARGET(decode_cache) {
  if (size < 4) return 0;
  static Twins twins;
  static DebugStops marked, compared;
  twins.reset();
  Machine& a = *twins.cached.m;
  Machine& b = *twins.plain.m;
  // A watched range (first byte's bit 16, named by the next two) or the
  // options and three breakpoints of the bytes after the first.
  const bool watched = data[0] & 16;
  const uint8_t options = watched ? 0 : data[1];
  const uint8_t noStops[3] = {};
  const uint8_t* breakAt = size >= 5 ? data + 2 : noStops;
  load(a, data, size);
  load(b, data, size);
  for (Machine* m : {&a, &b}) {
    if (options & 2) {
      m->terminal.keyReady = 1;
      m->printer.printerActive = 1;
    }
  }
  Breakpoints stopsA(a, breakAt, options & 4), stopsB(b, breakAt, options & 4);
  if (watched) {
    const Watch w = watchOf(data[1], data[2]);
    armWatch(a, marked, w, false);
    armWatch(b, compared, w, true);
  }
  RunLimits limits;
  limits.count = kBatch;
  limits.batch = (options & 1) != 0;
  for (int batch = 0; batch < kBatches && (a.machineRunning || b.machineRunning); ++batch) {
    const uint64_t stopsBefore = marked.stopCount;
    runRoad(a, limits);
    runRoad(b, limits);
    compare(a, b, batch);
    compareStops(stopsA, stopsB, batch);
    if (a.quitRequested || b.quitRequested) break;
    if (!watched) continue;
    compareStops(marked, compared, batch);
    // A watch's stop: both run on, as after the monitor's go.
    if (marked.stopCount != stopsBefore)
      for (Machine* m : {&a, &b}) m->machineRunning = m->programMode = 1;
  }
  if (watched) {
    disarmDebugStops(a, marked);
    disarmDebugStops(b, compared);
  }
  disarmDebugStops(a, stopsA.stops);
  disarmDebugStops(b, stopsB.stops);
  // The whole saved state for one input in 64 (a first byte from 252 on):
  // its encoding costs ten runs of the program.
  if (data[0] >= 252 && encodeMachineState(a, 0) != encodeMachineState(b, 0))
    differ("the saved state", kBatches);
  if (std::memcmp(a.segB, b.segB, sizeof a.segB) != 0 || std::memcmp(a.segA, b.segA, sizeof a.segA) != 0)
    differ("the segments", kBatches);
  return 0;
}
