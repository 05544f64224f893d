// The run loop's work for one instruction. Between two instructions the D3-28
// also stops a finished program, records the first overflow in T0, ends timed
// transfers and pauses, throttles to the chosen delay, writes the PC word,
// samples the interrupt requests, asks the detection questions, takes the
// keyboard, printer and OP interrupts, and lets the terminal send one code.
// The order of these steps is the machine's and matters.
#include "instructions/run_loop.h"

#include "core/indicator.h"
#include "core/machine.h"
#include "core/memory.h"
#include "devices/terminal/terminal_transmit.h"
#include "instructions/detection_stops.h"
#include "instructions/run_road.h"

namespace {

constexpr int kCodeRTS = 511;  // B1A1 of RTS

// T0 keeps the PC word of the instruction that overflowed.
void copyPCWordToT0(Machine& m) {
  m.memB[kCellTHigh] = m.memB[kCellPCWord];
  m.memA[kCellTHigh] = m.memA[kCellPCWord];
  m.memB[kCellTLow] = m.memB[kCellPCWord + 1];
  m.memA[kCellTLow] = m.memA[kCellPCWord + 1];
  mirrored(m, kCellTHigh, 1);
  mirrored(m, kCellTLow, 1);
}

// The PC word takes the mode bit and the vector's byte; PC jumps there.
void jumpThroughVector(Machine& m, int vectorCell) {
  m.memB[kCellPCWord] = 8 * m.programMode;
  m.memA[kCellPCWord] = 0;
  m.memB[kCellPCWord + 1] = m.memB[vectorCell];
  m.memA[kCellPCWord + 1] = m.memA[vectorCell];
  m.PC = 16 * m.memB[vectorCell] + m.memA[vectorCell];
}

// Saves the registers and BP/BD, sets the level and jumps through the vector.
void enterInterrupt(Machine& m, int saveArea, int bpbdArea, int level, int vectorCell) {
  for (int i = 0; i < kRegisterCells; ++i) {
    m.memB[saveArea + i] = m.memB[kCellR + i];
    m.memA[saveArea + i] = m.memA[kCellR + i];
  }
  mirrored(m, saveArea, kRegisterCells);
  for (int i = 0; i < 4; ++i) {
    m.memB[bpbdArea + i] = m.memB[kCellBP + i];
    m.memA[bpbdArea + i] = m.memA[kCellBP + i];
  }
  m.intLevel = level;
  m.memB[kCellIntState] = 2 * m.nBit + 8 * m.entryActive;
  m.memA[kCellIntState] = level;
  jumpThroughVector(m, vectorCell);
  mirrored(m, bpbdArea, 4);
  mirrored(m, kCellIntState, 4);
}

void showBothLinesAndPresent(Machine& m) {
  m.showWhileRunning = 1;
  showYXAndPresent(m, 0);
}

// An instruction that left programMode at 0 stops the machine; the lines
// keep showing while it stands.
void stopIfProgramEnded(Machine& m) {
  if (m.programMode != 0) return;
  m.showWhileRunning = 1;
  stopAndShowYX(m);
}

// The first OP without the N bit is recorded: cell 32726 and T0.
void recordFirstOverflow(Machine& m) {
  if (m.nBit != 0 || m.opLatched != 0 || m.overflowLamp != kLampLit) return;
  showBothLinesAndPresent(m);
  m.host->sleepMs(1);
  m.opLatched = 1;
  m.memB[kCellOpRecorded] = 1;
  copyPCWordToT0(m);
  mirrored(m, kCellOpRecorded, 1);
}

// A timed channel transfer ends when its time is up (the instruction is then
// passed over); until then every pass waits 1 ms with the wait lamp held lit.
void advanceTimedTransfer(Machine& m) {
  if (!m.quiet.transferActive) return;
  uint32_t now = m.host->tickCount();
  if (!m.transferUnlimited && now > m.transferStart + m.transferLimit) {
    m.quiet.transferActive = 0;
    m.PC += 2;
    m.waitLamp = kLampDark;
  } else {
    m.host->sleepMs(1);
    m.quiet.waitLampHold = 1;
  }
}

// The wait lamp stays lit for the pass after the transfer held it.
void holdWaitLamp(Machine& m) {
  if (--m.quiet.waitLampHold < 0)
    m.quiet.waitLampHold = 0;
  else
    m.waitLamp = kLampLit;
}

// PAUSE: 10 ms per pass with the lines shown, until its time is up; then the
// lines go blank and the program goes on after it.
void advancePause(Machine& m) {
  if (!m.quiet.pauseActive) return;
  m.showWhileRunning = 1;
  m.host->sleepMs(10);
  if (m.host->tickCount() > m.transferStart + m.transferLimit) {
    m.quiet.pauseActive = 0;
    blankLine1(m);
    blankLine2(m);
    m.screenChanged = 1;
    m.PC += 2;
  }
}

// The delay option: one 1 ms sleep every dwN_delay instructions.
void throttle(Machine& m) {
  if (m.quiet.dwN_delay == 0) return;
  if (++m.delayCounter > m.quiet.dwN_delay - 1) {
    m.delayCounter = 0;
    m.host->sleepMs(1);
  }
}

void askDetectionQuestions(Machine& m) {
  if (m.overflowLamp == kLampLit && m.detectOP > 0) askOverflowDetected(m);
  if (m.quiet.detectRTS == RtsDetection::OnReturn && B1A1(m) == kCodeRTS && !m.twoByte) askReturnDetected(m);
  if (m.quiet.detectRTS == RtsDetection::StepMode) askNextStep(m);
}

// An OP with the N bit set interrupts through cell 8; T0 keeps the PC word
// and the lamp goes dark.
void takeOpInterrupt(Machine& m) {
  if (m.programMode <= 0 || m.nBit <= 0 || m.overflowLamp != kLampLit) return;
  showBothLinesAndPresent(m);
  if (m.detectOP > 0) askOpInterrupt(m);
  m.opInterrupt = 1;
  copyPCWordToT0(m);
  jumpThroughVector(m, kCellOpVector);
  mirrored(m, kCellPCWord, 2);
  m.overflowLamp = kLampDark;
}

}  // namespace

namespace run_detail {

void countDownShownLines(Machine& m) {
  if (--m.showCountdown < 0) {
    m.showCountdown = 0;
    m.showWhileRunning = 0;
  }
}

// The keyboard interrupt (level 2) and the printer interrupt (level 4), each
// only while a program runs, above the level in service and outside an OP
// interrupt; the printer's also not right after a jump.
void takeDeviceInterrupts(Machine& m) {
  if (m.programMode > 0 && m.intLevel < kKeyboardLevel && m.opInterrupt == 0 && m.terminal.keyReady > 0 &&
      m.keyIntRequest > 0)
    enterInterrupt(m, kKeyboardSaveArea, kKeyboardSavedBPBD, kKeyboardLevel, kCellKeyboardVector);
  if (m.programMode > 0 && m.intLevel < kPrinterLevel && m.opInterrupt == 0 && m.jumpTaken == 0 &&
      m.printer.printerActive > 0 && m.printerIntRequest > 0)
    enterInterrupt(m, kPrinterSaveArea, kPrinterSavedBPBD, kPrinterLevel, kCellPrinterVector);
}

void finishPass(Machine& m) {
  stopIfProgramEnded(m);
  recordFirstOverflow(m);
  advanceTimedTransfer(m);
  holdWaitLamp(m);
  advancePause(m);
  throttle(m);
  writePCWord(m);
  readInterruptRequests(m);
  askDetectionQuestions(m);
  takeDeviceInterrupts(m);
  takeOpInterrupt(m);
  if (m.terminal.onLine > 0 && m.terminal.transmitMode > 0) transmitStep(m);
}

}  // namespace run_detail

void executeOneInstruction(Machine& m) { run_detail::step(m); }
bool executeQuietlyObserved(Machine& m) { return run_detail::step(m); }

void stopAndShowYX(Machine& m) {
  m.machineRunning = 0;
  m.screenChanged = 1;
  showYX(m);
  stopTransmission(m);
}
