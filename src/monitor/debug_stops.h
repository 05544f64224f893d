#pragma once
// Breakpoints and watches: the conditions under which the monitor wants a
// running program stopped. The table of breakpoints is indexed by address.
// While any stop is set, the machine points at the table (Machine::debugStops)
// and the run loop's batches look at it between instructions, stopping the
// machine as the panel's STOP key does; while none is set the pointer is
// null and the loop runs as it always does.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "disasm/label_table.h"
#include "monitor/condition.h"

struct Machine;

// A watched range: cells first..last, or the tetrads of one plane of a C
// register's block (plane 'B' the high tetrads, 'A' the low ones, 0 both).
struct Watch {
  int first = 0, last = 0;
  char plane = 0;
  std::string name;           // how a stop names it: "00040-00041", "C10"
  std::vector<uint8_t> seen;  // the tetrads last seen, two per cell
  int id = 0;                 // as show breaks, ignore and delete name it
  std::optional<Condition> condition{};  // a change stops only while it holds
  uint64_t hits = 0;                   // changes while the condition held
  uint64_t ignore = 0;                 // hits still to pass over
};

// A breakpoint: the address, and when a hit there stops: while the condition
// holds, every `every`-th such hit, after `ignore` hits were passed over.
struct Breakpoint {
  int id = 0;
  int address = 0;
  std::optional<Condition> condition;
  uint64_t every = 1;
  uint64_t ignore = 0;
  uint64_t hits = 0;
};

struct DebugStops {
  // breakAt is the run loop's quick look; breakpoints says what each does.
  std::array<bool, 32768> breakAt{};
  int breakCount = 0;
  std::vector<Breakpoint> breakpoints;
  std::vector<Watch> watches;
  int nextId = 1;
  // A one-time stop at this address (until), -1 for none.
  int untilAt = -1;
  // A one-time stop when a subroutine has returned (next over a call,
  // finish): before an instruction at `at` (any address when -1) with SP
  // (R13's magnitude) at least minSP.
  struct Return {
    int at = -1;
    int minSP = 0;
    std::string why;  // "stepped over to", "returned to"
  };
  std::optional<Return> returnStop;
  // A program resumed at the breakpoint that stopped it (or started by the
  // monitor) executes the instruction at this address before a stop there
  // counts again (-1: none to pass).
  int passBreakAt = -1;
  // The run loop's last stop: its text, and how many stops it made, so that
  // a shell sees a new one.
  std::string lastStop;
  uint64_t stopCount = 0;
  // The program's labels: the lines of the stops name them.
  LabelTable labels;

  bool armed() const { return breakCount > 0 || !watches.empty() || untilAt >= 0 || returnStop.has_value(); }
};

// Sets or removes one breakpoint; false when there was nothing to change.
// A new breakpoint or watch takes the next id.
bool setBreakpoint(DebugStops& s, int address);
bool clearBreakpoint(DebugStops& s, int address);
void clearBreakpoints(DebugStops& s);
Breakpoint* breakpointAt(DebugStops& s, int address);
void addWatch(DebugStops& s, Watch w);
// Before the instruction at a breakpoint's address: counts the hit and says
// whether it stops (its condition, ignore and every-N-th rule).
bool breakpointFires(Machine& m, DebugStops& s, int pc);

// Lets the run loop look at the stops while any is set (and not otherwise).
void armDebugStops(Machine& m, DebugStops& s);
// The run loop no longer looks at these stops.
void disarmDebugStops(Machine& m, DebugStops& s);

// Takes the current contents of a watched range (or all) as last seen.
void rememberWatch(const Machine& m, Watch& w);
void rememberWatches(const Machine& m, DebugStops& s);
// After the instruction at pc: the stop text when it changed a watched range
// and the watch's condition and ignore count let it stop (the changed
// contents then count as seen), else empty.
std::string watchStopText(Machine& m, DebugStops& s, int pc);

// The line of the instruction at address a: address (with the label it
// belongs to, when there are labels: "00013 <loop+2>"), codes, mnemonic.
std::string monitorLine(const Machine& m, int a, int& length, const LabelTable* labels = nullptr);
// The line of the instruction at PC.
std::string lineAtPC(const Machine& m, const LabelTable* labels = nullptr);

// The stack pointer SP: R13's magnitude.
int stackPointer(const Machine& m);
// True when the instruction at a calls a subroutine that RTS returns from
// (JSM, JSTT, JSTF, JSR @R, TRAP); length is then its length.
bool isCallAt(const Machine& m, int a, int& length);
// Before an instruction: the text of the return stop when it is reached
// (then cleared), else empty.
std::string returnStopText(const Machine& m, DebugStops& s);

// Before the instruction at PC of a running program: true when a breakpoint
// or the until address stops it there. The machine is then stopped, the stop
// recorded; a breakpoint is passed once when the program resumes on it.
bool stopBeforeInstruction(Machine& m, DebugStops& s);
// After the instruction that stood at pc: true when it changed a watched
// range; the machine is then stopped and the stop recorded.
bool stopAfterInstruction(Machine& m, DebugStops& s, int pc);
// Stops a running machine as the panel's STOP key does (the lamps stay as
// they are); stopForDebugging also records why.
void haltAsStopKey(Machine& m);
void stopForDebugging(Machine& m, DebugStops& s, const std::string& why);
