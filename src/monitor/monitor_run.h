#pragma once
// Running the machine under the monitor: instruction after instruction until
// a breakpoint, a watched cell changes, a number of steps is done, an
// address is reached, or the machine stops by itself. The breakpoints are a
// table indexed by address and looked at only when one is set, so a run
// without breakpoints or watches goes as fast as the machine's own loop.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

struct Machine;

// A watched range: cells first..last, or the tetrads of one plane of a C
// register's block (plane 'B' the high tetrads, 'A' the low ones, 0 both).
struct Watch {
  int first = 0, last = 0;
  char plane = 0;
  std::string name;                  // how a stop names it: "00040-00041", "C10"
  std::vector<uint8_t> seen;         // the tetrads last seen, two per cell
};

struct RunStops {
  std::array<bool, 32768> breakAt{};
  int breakCount = 0;
  std::vector<Watch> watches;
  bool trace = false;
  uint64_t stepLimit = UINT64_MAX;
};

// Runs at most `steps` instructions (0: no count) and stops at the address
// `until` (-1: none), at a breakpoint other than the one PC stands on when
// it starts, at a change of a watched range, when the machine stops, waits
// for a key of the terminal, or reaches the step limit. The text says why
// and where; with trace on, every instruction's line comes first.
std::string runUnderMonitor(Machine& m, RunStops& stops, uint64_t steps, int until);

// Takes the current contents of a watched range as its last seen value.
void rememberWatch(const Machine& m, Watch& w);
// The line of the instruction at address a: address, codes, mnemonic.
std::string monitorLine(const Machine& m, int a, int& length);
