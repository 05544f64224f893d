#pragma once
// The fast stretch of the run road: while every pass would be quiet (no
// interrupt due, no observer, no transfer, pause, throttle or detection that
// asks, no line shown while running), the decoded instructions run one after
// another with one test of the budget, and what the passes between them
// would have written (the PC word, the count of instructions, formerPC and
// lastPC, B1..A2, twoByte, jumpTaken and the interrupt requests) is brought
// up to date when the stretch ends. The stretch ends before an instruction
// that has no entry or takes no part in one (decode_cache.h, StretchKind),
// and after one that lit the overflow lamp, ended the program, asked for a
// redraw or made an interrupt due; the pass of its last instruction
// then ends as on the road of one pass at a time (run_road.h, endPass).
#include <cstdint>

#include "core/machine.h"
#include "core/mirror_partners.h"
#include "core/system_area.h"
#include "instructions/run_road.h"

namespace run_detail {

// No device interrupt would be taken after a pass (takeDeviceInterrupts): none
// is requested in cell 32541 (as readInterruptRequests reads it) where it is
// enabled. What enables one (the level in service, the OP interrupt, the
// terminal's keyReady, the printer) no instruction of a stretch changes, and
// while a program runs (quietPass) its mode is on.
inline bool noInterruptDue(const Machine& m) {
  const bool open = m.opInterrupt == 0;
  const bool key = m.memB[kCellIntRequest] > 7 && m.intLevel < kKeyboardLevel && m.terminal.keyReady > 0;
  const bool printer =
      (m.memA[kCellIntRequest] & 2) != 0 && m.intLevel < kPrinterLevel && m.printer.printerActive > 0;
  return !(open && (key || printer));
}

// Whether the next passes may run as a stretch: the last pass left nothing
// for the steps between two instructions to do, no line is shown while
// running, nothing watches the instructions and no interrupt is due;
// the machine runs, with the window's pictures as a plain pass needs them;
// pages share segments, if at all, by a rule that mirrors a word without a
// question (which would name the instruction).
inline bool stretchMayStart(const Machine& m) {
  return m.observer == nullptr && quietPass(m) && (m.showCountdown | m.showWhileRunning) == 0 &&
         noInterruptDue(m) && plainAfterQuietPass(m) && (m.EqSeg <= 0 || mirror_detail::knownEqSeg(m.EqSeg));
}

struct StretchRun {
  uint64_t ran = 0;    // instructions run (0: the instruction at PC takes no part)
  bool quiet = false;  // the last one's pass was quiet
};

// Runs at most budget (>= 1) instructions from PC as a stretch.
StretchRun runStretch(Machine& m, uint64_t budget);

}  // namespace run_detail
