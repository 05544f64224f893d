#pragma once
// The stop rule of the run loop: the conditions under which a debugger wants a
// running program stopped (breakpoints, watched cells, an until address, a
// count of steps), looked at in one place of the loop (run_road.h) before and
// after every instruction, and the one rule for resuming on a breakpoint.
// While any condition is set, the machine points at the set
// (Machine::debugStops); while none is, the pointer is null and the loop runs
// without looking.
//
// A stop halts the machine as the panel's STOP key does (the lamps stay as
// they are) and is recorded: its kind, and the text that the set's describer
// (the monitor's, which knows the listing) gives it.
#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/watch_marks.h"

struct Machine;

// A watched range: cells first..last, or the tetrads of one plane of a C
// register's block (plane 'B' the high tetrads, 'A' the low ones, 0 both).
struct Watch {
  int first = 0, last = 0;
  char plane = 0;
  std::string name;           // how a stop names it: "00040-00041", "C10"
  std::vector<uint8_t> seen;  // the tetrads last seen, two per cell
  int id = 0;                 // the debugger's number for it
};

enum class StopKind { Breakpoint, Until, Watch, Steps, Return, Monitor };

// What made a stop, for its describer: the watch that changed (its seen
// tetrads already the new ones) with the tetrads seen before, and the address
// of the instruction that changed it; the count of steps done.
struct StopEvent {
  explicit StopEvent(StopKind k) : kind(k) {}
  StopKind kind;
  const Watch* watch = nullptr;
  std::vector<uint8_t> before;
  int by = -1;
  uint64_t steps = 0;
};

struct DebugStops;
using StopDescriber = std::function<std::string(const Machine& m, const StopEvent& e)>;

struct DebugStops {
  std::array<bool, 32768> breakAt{};
  int breakCount = 0;
  // Renewed at every change of breakAt (a number no set had before), so that
  // the decode cache's marks follow it.
  uint64_t breakVersion = 0;
  std::vector<Watch> watches;
  // The watched cells as marks for the write hook, the ranges they were
  // made from, and whether some watch must be compared after every
  // instruction all the same (it holds a cell that is written without being
  // named: see core/watch_marks.h). The marks' kEveryStep: that, or the
  // machine's re-decode check, which checks the marks after every instruction.
  WatchMarks marks;
  std::vector<std::array<int, 2>> markedRanges;
  bool compareEveryStep = false;
  // Set: the marks are not trusted and every watch is compared after every
  // instruction (the road the differential fuzz target compares them with).
  bool compareAlways = false;
  // A one-time stop at this address (until), -1 for none.
  int untilAt = -1;
  // A one-time stop after this many more instructions, 0 for none.
  uint64_t stepsLeft = 0, stepsAsked = 0;
  // A one-time stop when a subroutine has returned (a step over a call, the
  // rest of a subroutine): before an instruction at `at` (any address when
  // -1) with SP (R13's magnitude) at least minSP.
  struct Return {
    int at = -1;
    int minSP = 0;
  };
  std::optional<Return> returnStop;
  // The debugger's say over a hit (its conditions and counts), asked only
  // where a breakpoint is set or a watched range changed: false passes it
  // over (a watch's change then counts as seen). None: every hit stops.
  std::function<bool(Machine& m, int pc)> breakFires;
  std::function<bool(Machine& m, const Watch& w)> watchFires;
  // The one rule for resuming: a program resumed at the breakpoint that
  // stopped it, or started by the debugger, executes the instruction at this
  // address before a stop there counts again (-1: none to pass). Any
  // instruction executed while the set is looked at clears it.
  int passBreakAt = -1;
  // The last stop: its kind and text, and how many stops were made, so that
  // a shell sees a new one.
  StopDescriber describe = nullptr;
  StopKind lastKind = StopKind::Monitor;
  std::string lastStop;
  uint64_t stopCount = 0;

  // Something to look at before an instruction: a breakpoint, the until
  // address or a return stop.
  bool looksBefore() const { return breakCount > 0 || untilAt >= 0 || returnStop.has_value(); }
  bool armed() const {
    return breakCount > 0 || !watches.empty() || untilAt >= 0 || stepsLeft > 0 || returnStop.has_value();
  }
};

// Sets or removes one breakpoint; false when there was nothing to change.
bool setBreakpoint(DebugStops& s, int address);
bool clearBreakpoint(DebugStops& s, int address);
void clearBreakpoints(DebugStops& s);

// Breakpoints as marks in the decode cache (decode_cache.h, stopMark): the
// run road runs stretches past every address that holds none, and looks at
// the stops only where one is marked. markBreakpoints takes the marks from
// s when s or its breakpoints changed since they were taken; unmark drops
// them all. Each mark set or cleared forgets the entry at its address.
void markBreakpoints(Machine& m, const DebugStops& s);
void unmarkBreakpoints(Machine& m);
// While only breakpoints are set, nothing is looked at after an instruction,
// nor before one that stands on no breakpoint: the road may run stretches.
inline bool onlyBreakpoints(const DebugStops& s) {
  return s.watches.empty() && s.stepsLeft == 0 && s.untilAt < 0 && !s.returnStop;
}

// Lets the run loop look at the stops while any is set (and not otherwise).
void armDebugStops(Machine& m, DebugStops& s);
// The run loop no longer looks at these stops.
void disarmDebugStops(Machine& m, DebugStops& s);

// Takes the current contents of a watched range (or all) as last seen.
void rememberWatch(const Machine& m, Watch& w);
// True when the watched tetrads differ from those last seen.
bool watchChanged(const Machine& m, const Watch& w);
// Takes every watch as seen now, with the marks made anew for the watches
// set (when they changed).
void rememberWatches(Machine& m, DebugStops& s);
// At the start of a run: the watches taken as seen when a watched cell was
// written since they were last compared (the marks say so).
void watchesAtRunStart(Machine& m, DebugStops& s);
// After the instruction at `pc`: when the watch's tetrads changed, the event
// that names it (with the contents before), and the new contents taken as seen.
std::optional<StopEvent> watchHit(const Machine& m, Watch& w, int pc);

// Before the instruction at PC of a running program: true when a breakpoint
// or the until address stops it there (then stopped and recorded).
bool stopBeforeInstruction(Machine& m, DebugStops& s);
// After the instruction that stood at pc: true when it changed a watched
// range, or was the last of the steps asked while the program still runs
// (then stopped and recorded).
bool stopAfterInstruction(Machine& m, DebugStops& s, int pc);

// The stack pointer SP: R13's magnitude.
int stackPointer(const Machine& m);
// The same two tests with their common answer inline: the run loop asks them
// around every instruction, and most instructions stand on no breakpoint,
// no until address, and are watched by nothing and counted by nothing (and
// no return is awaited).
inline bool stopsBefore(Machine& m, DebugStops& s, int pc) {
  pc &= 32767;
  if (!s.returnStop && (pc == s.passBreakAt || (!s.breakAt[pc] && pc != s.untilAt))) return false;
  return stopBeforeInstruction(m, s);
}
inline bool stopsAfter(Machine& m, DebugStops& s, int pc) {
  if (s.marks.look == 0 && s.stepsLeft == 0) {
    s.passBreakAt = -1;
    return false;
  }
  return stopAfterInstruction(m, s, pc);
}

// Stops a running machine as the panel's STOP key does (the lamps stay as
// they are).
void haltAsStopKey(Machine& m);
// The until address, the count of steps and the return stop belong to one
// run: a stop of any kind ends them (and the end of a run the debugger
// waited for).
void endRunConditions(Machine& m, DebugStops& s);
// Halts the machine, ends the run's conditions and records a stop with its text.
void stopForDebugging(Machine& m, DebugStops& s, StopKind kind, const std::string& why);
