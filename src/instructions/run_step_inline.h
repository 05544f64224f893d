#pragma once
// The common road of the run loop's step, inline for the loops that execute
// instruction after instruction (the runner, the window's batches): a new pass,
// the instruction, and, when the pass is quiet, the PC word and the interrupt
// requests. Everything else between two instructions is out of line in
// run_loop.cpp; the order of the steps is the machine's (see run_loop.h).
#include <cstdint>
#include <cstring>

#include "core/machine.h"
#include "core/memory.h"
#include "instructions/dispatch_inline.h"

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

// One instruction and its aftermath: executeOneInstruction. True when the
// pass was quiet; then, as after the instruction, no transfer, pause or
// throttle is on. Always inline: it is the body of the loops that run
// instruction after instruction.
[[gnu::always_inline]] inline bool step(Machine& m) {
  beginPass(m);
  const int pc = runInstruction(m);
  if (quietPass(m)) {
    writePCWord(m, pc);
    readInterruptRequests(m);
    if (m.keyIntRequest | m.printerIntRequest) takeDeviceInterrupts(m);
    return true;
  }
  finishPass(m);
  return false;
}

}  // namespace run_detail
