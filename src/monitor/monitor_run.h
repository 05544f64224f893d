#pragma once
// Running the machine under the monitor's own loop (the headless runner):
// instruction after instruction until a breakpoint, a watched cell changes, a
// number of steps is done, an address is reached, or the machine stops by
// itself. The breakpoints and watches are the tables of debug_stops.h,
// looked at only when one is set, so a run without them goes as fast as the
// machine's own loop.
#include <cstdint>
#include <functional>
#include <string>

#include "monitor/debug_stops.h"

struct RunStops {
  DebugStops debug;
  bool trace = false;
  uint64_t stepLimit = UINT64_MAX;
};

// Runs at most `steps` instructions (0: no count) and stops at the address
// `until` (-1: none), at a breakpoint other than the one PC stands on when
// it starts, at a change of a watched range, when the machine stops, waits
// for a key of the terminal, or reaches the step limit. The text says why
// and where; with trace on, every instruction's line comes first. The
// machine is left running where a stop of the monitor's found it.
std::string runUnderMonitor(Machine& m, RunStops& stops, uint64_t steps, int until);

// Runs n instructions exactly as the monitor's loop runs them, with no stop
// of its own and no observer (going back replays recorded instructions this
// way); `after` is asked after each with the address the instruction stood
// at, and ends the replay early by returning true. Gives how many ran.
uint64_t replayInstructions(Machine& m, uint64_t n, const std::function<bool(int pc)>& after);
