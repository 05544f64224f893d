#pragma once
// The run road: the one loop that runs the machine, for every shell (the
// window, the page, the headless runner), the monitor, the benchmarks and the
// tests. One pass is a new pass, the instruction, and, when the pass is quiet,
// the PC word and the interrupt requests; everything else between two
// instructions is out of line in run_loop.cpp, in the machine's order (see
// run_loop.h). runRoad runs passes one after another until one of its ends:
// the count is done, a pass wants the shell, the machine stopped, or the stop
// rule (stop_rule.h, the runner's step limit, a program waiting for a key)
// ends the run, all tested in one place of the loop.
#include <cstdint>
#include <cstring>

#include "core/machine.h"
#include "core/memory.h"
#include "instructions/dispatch_inline.h"
#include "instructions/run_loop.h"

namespace run_detail {

// The lines shown while running stay for showCountdown more passes.
void countDownShownLines(Machine& m);
// The keyboard and printer interrupts, when requested and allowed.
void takeDeviceInterrupts(Machine& m);
// Every step between two instructions, for a pass that is not quiet.
void finishPass(Machine& m);

// A new pass: no redraw or jump yet; the lines shown while running count down.
inline void beginPass(Machine& m) {
  m.screenChanged = 0;
  m.jumpTaken = 0;
  if (m.showCountdown | m.showWhileRunning) countDownShownLines(m);
}

// Returns PC after the instruction.
inline int runInstruction(Machine& m) {
  ++m.instructionsExecuted;
  return dispatch_detail::fetchAndDispatch(m);
}

// After most instructions none of the states that the steps between two
// instructions look for holds: the program goes on, the overflow lamp is dark,
// no transfer, wait-lamp hold, pause, throttle, RTS or step stop is on and the
// terminal is not sending. Then every step but the PC word, the interrupt
// request sample and the device interrupts does nothing, and one test of all
// of them (without branches in between) replaces a dozen.
//
// The five states that must all be zero (wait-lamp hold, transfer, pause,
// throttle, RTS or step stop) form the machine's PassStops and are read in
// three loads instead of five: the loop is bound by its loads, and this
// is worth some 3 % of a register instruction. None of the five is written
// by an ordinary instruction, so these wide loads never wait for a narrower
// store to the same place.
inline bool quietPass(const Machine& m) {
  const auto* block = reinterpret_cast<const unsigned char*>(&m.quiet);
  uint64_t holdAndTransfer, pauseAndThrottle;
  uint32_t stops;
  std::memcpy(&holdAndTransfer, block, 8);
  std::memcpy(&pauseAndThrottle, block + 8, 8);
  std::memcpy(&stops, block + 16, 4);
  return (m.programMode != 0) & (m.overflowLamp != kLampLit) & ((holdAndTransfer | pauseAndThrottle | stops) == 0) &
         !(m.terminal.onLine > 0 && m.terminal.transmitMode > 0);
}

inline void readInterruptRequests(Machine& m) {
  m.keyIntRequest = m.memB[kCellIntRequest] > 7 ? 1 : 0;
  m.printerIntRequest = (m.memA[kCellIntRequest] & 2) ? 1 : 0;
}

// The end of a pass whose instruction left PC at pc: the PC word and the
// interrupt requests when the pass is quiet (the return value), else every
// step between two instructions.
[[gnu::always_inline]] inline bool endPass(Machine& m, int pc) {
  if (quietPass(m)) {
    writePCWord(m, pc);
    readInterruptRequests(m);
    if (m.keyIntRequest | m.printerIntRequest) takeDeviceInterrupts(m);
    return true;
  }
  finishPass(m);
  return false;
}

// One instruction and its aftermath: executeOneInstruction. True when the
// pass was quiet; then, as after the instruction, no transfer, pause or
// throttle is on. Always inline: it is the body of the road's loop.
[[gnu::always_inline]] inline bool step(Machine& m) {
  beginPass(m);
  return endPass(m, runInstruction(m));
}

}  // namespace run_detail

// One instruction, shown to the machine's observer (the trace) when there is
// one. True when the pass was quiet (changed nothing beyond the registers and
// memory). Only while the machine runs.
[[gnu::always_inline]] inline bool executeObserved(Machine& m) {
  if (m.observer) [[unlikely]] {
    m.observer->beforeInstruction(m);
    const bool quiet = executeQuietlyObserved(m);
    m.observer->afterInstruction(m);
    return quiet;
  }
  return run_detail::step(m);
}

// True when the pass that just executed an instruction needs nothing but the
// blink check (no frame, no sleep): such passes may follow one another without
// the shell's pacing in between. The second form is told whether the pass was
// quiet.
inline bool plainAfterQuietPass(const Machine& m) {
  return m.machineRunning == 1 && m.screenChanged == 0 && m.display.keyboardShown == 0 &&
         m.display.windowActive != 0 && m.quitRequested == 0;
}
inline bool plainPass(const Machine& m) {
  const bool throttleSlept = m.quiet.dwN_delay > 0 && m.delayCounter == 0;
  return plainAfterQuietPass(m) && m.quiet.transferActive == 0 && m.quiet.pauseActive == 0 && !throttleSlept;
}
inline bool plainPass(const Machine& m, bool quiet) { return quiet ? plainAfterQuietPass(m) : plainPass(m); }

// What a run asks of the road.
struct RunLimits {
  uint64_t count = 1;               // instructions in this run at most
  uint64_t stepLimit = UINT64_MAX;  // instructionsExecuted at which the machine is stopped (the runner's)
  bool batch = true;                // end after a pass that is not plain (the shell then paces)
  bool keyWait = false;             // end when the program waits for a terminal key with an empty buffer
  const uint32_t* clock = nullptr;  // end after a pass that moved this clock (a shell's virtual time)
};

// Why a run ended.
enum class RunEnd {
  Count,           // the count of instructions ran
  ShellWanted,     // a pass was not plain, or it moved the clock
  MachineStopped,  // the machine no longer runs (END, STOP, a question answered No)
  Stopped,         // the stop rule stopped it (recorded in Machine::debugStops)
  WaitingForKey,   // the program waits for a terminal key, the buffer empty
  StepLimit,       // the step limit was reached: the machine stopped
  Closed,          // the machine asked to end
};

struct RunResult {
  uint64_t ran = 0;
  RunEnd end = RunEnd::Count;
};

// Runs passes while the machine runs, as the limits say, with the stop rule
// of Machine::debugStops while it is set: before each instruction the
// breakpoints and the until address, after it the watches and the count of
// steps. What changed the watched cells before the run (keys, menus) was not
// the program: the run takes it as seen.
RunResult runRoad(Machine& m, const RunLimits& limits);

// runRoad for one pass with the default limits (the idle pass), inline: with
// no stop set it is the pass itself.
inline void runOnePass(Machine& m) {
  if (m.debugStops) [[unlikely]]
    runRoad(m, RunLimits{});
  else if (m.machineRunning == 1)
    executeObserved(m);
}
