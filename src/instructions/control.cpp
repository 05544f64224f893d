// Program control: labels and subroutine calls, the subroutine stack, computed
// jumps, the skips on X and Y, stopping and starting, and the ends of
// interrupts and waits.
#include "instructions/control.h"

#include <cstdio>
#include <cstdlib>

#include "core/indicator.h"
#include "core/machine.h"
#include "core/memory.h"
#include "core/mirror_partners.h"
#include "core/number.h"
#include "core/x_register.h"
#include "instructions/handlers.h"
#include "instructions/opcodes.h"

namespace {

constexpr int kCellTrapVector = kTableF;

int* xRow(Machine& m) { return &m.memA[kCellXY]; }
int* yRow(Machine& m) { return &m.memB[kCellXY]; }

// Skips pass over the next two bytes (the dispatcher adds the instruction's own length).
void skipIf(Machine& m, bool condition) {
  if (condition) m.PC += 2;
}

// Stores SP keeping its flag bit.
void storeSP(Machine& m, int sp) {
  writeAddressWord(m, kCellSP, sp, addressWordFlag(m, kCellSP));
  mirrored(m, kCellSP, 2);
}

// SP moved by delta, taken modulo 32768; the lamp is lit when it wraps.
int moveSP(Machine& m, int delta) {
  int sp = readAddressWord(m, kCellSP) + delta;
  if (sp < 0 || sp > 32767) {
    m.overflowLamp = kLampLit;
    sp = wrapAddress(sp);
  }
  storeSP(m, sp);
  return sp;
}

// PC := v modulo 32768, lighting the lamp when it wraps.
void setPCWrapped(Machine& m, int v) {
  if (v > 32767) {
    m.overflowLamp = kLampLit;
    v = wrapAddress(v);
  }
  m.PC = v;
}

void copyCell(Machine& m, int to, int from) {
  m.memB[wrapAddress(to)] = m.memB[wrapAddress(from)];
  m.memA[wrapAddress(to)] = m.memA[wrapAddress(from)];
}

void copyCells(Machine& m, int to, int from, int count) {
  for (int i = 0; i < count; ++i) copyCell(m, to + i, from + i);
}

// Pushes the PC word (with programMode in its flag bit) and jumps to target.
void callSubroutine(Machine& m, int target) {
  // The stack has no lower bound of its own: an SP below 2 wraps to the top
  // of memory (with the lamp) instead of leaving the address space.
  const int sp = moveSP(m, -2);
  copyCell(m, sp, kCellPCWord);
  copyCell(m, sp + 1, kCellPCWord + 1);
  if (m.programMode == 1) m.memB[sp] |= 8;
  mirrored(m, sp, sp == 32767 ? 1 : 2);
  if (sp == 32767) mirrored(m, 0, 1);
  m.PC = target;
  m.programMode = 1;
}

// RTS and RTSGO: the entry at SP goes back into the PC word.
int popEntry(Machine& m) {
  const int sp = readAddressWord(m, kCellSP);
  copyCell(m, kCellPCWord, sp);
  copyCell(m, kCellPCWord + 1, sp + 1);
  mirrored(m, kCellPCWord, 2);
  moveSP(m, 2);
  return readAddressWord(m, kCellPCWord);
}

void writeIntState(Machine& m) {
  m.memB[kCellIntState] = 2 * m.nBit;
  m.memA[kCellIntState] = m.intLevel;
}

// RTI: PC and programMode from the PC word just restored.
void resumeFromPCWord(Machine& m) {
  if (addressWordFlag(m, kCellPCWord)) m.programMode = 1;
  m.PC = readAddressWord(m, kCellPCWord);
}

// RTI from level 2 or 4: registers, BP and BD come back from the save areas.
void returnFromLevel(Machine& m, int saveArea, int bpbdArea) {
  copyCells(m, kCellR, saveArea, kRegisterCells);
  copyCells(m, kCellBP, bpbdArea, 4);
  resumeFromPCWord(m);
}

bool tetradsEqual(const int* a, const int* b, int count) {
  for (int i = 0; i < count; ++i)
    if (a[i] != b[i]) return false;
  return true;
}

}  // namespace

namespace {

bool isMarkAt(const Machine& m, int a) { return m.memB[a] == 4 && m.memA[a] == 8; }
int labelAt(const Machine& m, int a) { return 16 * m.memB[a + 1] + m.memA[a + 1]; }

// The walk itself, from a (an instruction's first cell) up to the system area.
int walkForLabel(const Machine& m, int a, int label) {
  while (a < kSystemAreaStart) {  // the system area is never searched
    if (isTwoByte(m.memB[a])) {
      if (isMarkAt(m, a) && labelAt(m, a) == label) return a + 2;
      a += 2;
    } else {
      a += 1;
    }
  }
  return -1;
}

// The walk may be remembered while no page below the system area shows the
// system area's segment: the stores into the registers reach such a page
// without naming its cells.
bool labelWalkKept(const Machine& m) {
  if (!m.decoded.enabled) return false;
  if (m.EqSeg <= 0) return true;
  return mirror_detail::knownEqSeg(m.EqSeg) && mirror_detail::partnerMask(m.EqSeg, 3) == 8;
}

// The walk on from where the table left it, noting every first MARK of a
// label on the way, until the label's MARK. A MARK in the last cell of the
// program area is looked at afresh every time: its label byte is R0's.
int walkOnForLabel(Machine& m, LabelWalk& t, int label) {
  int a = t.walkedTo;
  while (a < kProgramAreaEnd) {
    if (isTwoByte(m.memB[a])) {
      if (isMarkAt(m, a)) {
        const int l = labelAt(m, a);
        if (l >= 0 && l < 256 && t.after[l] == 0) t.after[l] = a + 2;
        if (l == label) {
          t.walkedTo = a + 2;
          return a + 2;
        }
      }
      a += 2;
    } else {
      a += 1;
    }
  }
  t.walkedTo = a;
  return walkForLabel(m, a, label);
}

[[noreturn]] void staleLabel(int label, int remembered, int walked) {
  std::fprintf(stderr, "d328: the remembered label %d is stale: remembered %d, the walk finds %d\n", label,
               remembered, walked);
  std::abort();
}

}  // namespace

int findLabel(Machine& m, int label) {
  const int bp = readAddressWord(m, kCellBP);
  if (!labelWalkKept(m)) return walkForLabel(m, bp, label);
  LabelWalk& t = m.decoded.labels;
  if (t.bp != bp) t.begin(bp);
  int found = label >= 0 && label < 256 ? t.after[label] : 0;
  if (found == 0) found = walkOnForLabel(m, t, label);
  if (m.decoded.check) [[unlikely]] {
    const int walked = walkForLabel(m, bp, label);
    if (walked != found) staleLabel(label, found, walked);
  }
  return found;
}

namespace op {

// JSM to a subroutine below 32 (B1 = 0 or 1) first copies Y into Z.
void jsm(Machine& m) {
  if (m.B1 == 0 || m.B1 == 1) movYZ(m);
  endEntry(m);
  const int target = findLabel(m, 16 * m.B1 + m.A1);
  if (target < 0) {
    m.overflowLamp = kLampLit;
    m.programMode = 0;
    m.host->sleepMs(10);
    return;
  }
  callSubroutine(m, target);
}

void jmm(Machine& m) {
  endEntry(m);
  const int target = findLabel(m, 16 * m.B2 + m.A2);
  if (target < 0) {
    m.overflowLamp = kLampLit;
    m.programMode = 0;
    return;
  }
  m.PC = target;
  m.programMode = 1;
}

void rts(Machine& m) {
  endEntry(m);
  const int address = popEntry(m);
  m.programMode = addressWordFlag(m, kCellPCWord);
  // A call made by a running program returns past the JSM; one keyed in by
  // hand returns to where it was made and the machine stops.
  m.PC = wrapAddress(address + m.programMode);
}

void rtsgo(Machine& m) {
  endEntry(m);
  const int address = popEntry(m);
  m.programMode = 1;
  setPCWrapped(m, address + 1);
}

void rtsi(Machine& m) {
  endEntry(m);
  moveSP(m, 2);
}

void trap(Machine& m) {
  endEntry(m);
  const int sp = moveSP(m, -2);
  writeAddressWord(m, sp, m.PC, m.programMode ? 1 : 0);
  mirrored(m, sp, sp == 32767 ? 1 : 2);
  if (sp == 32767) mirrored(m, 0, 1);
  m.PC = readAddressWord(m, kCellTrapVector);
  m.programMode = 1;
}

void jmpAtX(Machine& m) {
  if (!normalizeX(m)) return;  // a negative tetrad has stopped the run
  const int* x = xRow(m);
  const bool negativeExponent = x[13] == 1;
  const int e = 10 * x[14] + x[15];
  if (x[0] != 0 || (!negativeExponent && e >= 6)) {
    m.overflowLamp = kLampLit;
    m.programMode = 0;
    return;
  }
  int offset = 0;
  if (!negativeExponent)
    for (int i = 1; i <= e; ++i) offset = 10 * offset + x[i];
  const int target = readAddressWord(m, kCellBP) + offset;
  if (target > 32767) {
    m.overflowLamp = kLampLit;
    m.programMode = 0;
  }
  m.PC = target % 32768;
}

void bgeYX(Machine& m) {
  endEntry(m);
  readX(m);
  readY(m);
  skipIf(m, m.dbl_Y >= m.dbl_X);
}

void bltYX(Machine& m) {
  endEntry(m);
  readX(m);
  readY(m);
  skipIf(m, m.dbl_Y < m.dbl_X);
}

void beqYX(Machine& m) {
  endEntry(m);
  const int* x = xRow(m);
  const int* y = yRow(m);
  // With both exponents 00 the exponent signs are left out (E = -0 equals E = +0).
  if (x[14] == 0 && x[15] == 0 && y[14] == 0 && y[15] == 0)
    skipIf(m, tetradsEqual(x, y, 13));
  else
    skipIf(m, tetradsEqual(x, y, 16));
}

void bsaYX(Machine& m) {
  endEntry(m);
  skipIf(m, tetradsEqual(xRow(m), yRow(m), 16));
}

void bplY(Machine& m) {
  endEntry(m);
  skipIf(m, yRow(m)[0] == 0);
}
void bmiY(Machine& m) {
  endEntry(m);
  skipIf(m, yRow(m)[0] == 1);
}
void beqzY(Machine& m) {
  endEntry(m);
  skipIf(m, yRow(m)[1] == 0);
}
void bnezY(Machine& m) {
  endEntry(m);
  skipIf(m, yRow(m)[1] > 0);
}
void bplX(Machine& m) {
  endEntry(m);
  skipIf(m, xRow(m)[0] == 0);
}
void bmiX(Machine& m) {
  endEntry(m);
  skipIf(m, xRow(m)[0] == 1);
}
void beqzX(Machine& m) {
  endEntry(m);
  skipIf(m, xRow(m)[1] == 0);
}
void bnezX(Machine& m) {
  endEntry(m);
  skipIf(m, xRow(m)[1] > 0);
}

void bper(Machine& m) {
  endEntry(m);
  if (m.programMode == 1) m.PC += m.overflowLamp == kLampLit ? 3 : 1;
  m.overflowLamp = kLampDark;
}

void end(Machine& m) {
  endEntry(m);
  m.waitLamp = kLampDark;
  m.quiet.waitLampHold = 0;
  m.programMode = 0;
  m.screenChanged = 1;
  m.host->sleepMs(10);
  m.PC = readAddressWord(m, kCellBP);
}

void stop(Machine& m) {
  endEntry(m);
  m.waitLamp = kLampDark;
  m.quiet.waitLampHold = 0;
  m.screenChanged = 1;
  m.host->sleepMs(10);
  if (m.programMode == 1) {
    m.programMode = 0;
    m.ins.deviceCode = 0;
    m.PC += 1;
  }
}

void go(Machine& m) {
  if (m.programMode == 1) {
    m.PC += 1;
    return;
  }
  // GO keyed in: the program starts at the current PC.
  m.machineRunning = 1;
  m.programMode = 1;
  blankLine2(m);
  blankLine1(m);
  m.host->drawAndPresent();
  m.host->sleepMs(10);
}

void pause(Machine& m) {
  m.showWhileRunning = 1;
  if (m.quiet.pauseActive) return;
  // The run loop moves PC on once 1500 ms have passed.
  m.transferStart = m.host->tickCount();
  m.transferLimit = 1500;
  showYXAndPresent(m, 10);
  m.quiet.pauseActive = 1;
}

void movXN(Machine& m) {
  endEntry(m);
  m.nBit = (xRow(m)[1] % 2 != 0) ? 1 : 0;
  m.memB[kCellIntState] = 2 * m.nBit;
  mirrored(m, kCellIntState, 1);
}

void wait(Machine& m) {
  endEntry(m);
  if (m.ins.waitEnabled == 0) {
    m.ins.waitPending = 0;
    m.intLevel = 0;
    m.keyIntRequest = 0;
    m.printerIntRequest = 0;
    m.memB[kCellIntRequest] = m.memA[kCellIntRequest] = 0;
    mirrored(m, kCellIntRequest, 1);
    m.PC += 1;
    return;
  }
  // PC stays: the WAIT runs again each pass until an interrupt is taken.
  m.ins.waitPending = 1;
  if (m.memA[kCellIntRequest] < 8) m.memA[kCellIntRequest] += 8;
  mirrored(m, kCellIntRequest, 1);
  m.host->sleepMs(1);
}

void rtii(Machine& m) {
  endEntry(m);
  if (m.opInterrupt == 0 && m.intLevel == 0) {
    m.overflowLamp = kLampLit;
  } else if (m.opInterrupt == 1) {
    m.opInterrupt = 0;
    writeIntState(m);
  } else if (m.intLevel == 4) {
    int saved = m.memA[kCellPrinterSavedIntState];
    if (saved > 7) saved -= 8;
    m.intLevel = saved;
    writeIntState(m);
  } else {
    m.terminal.keyReady = 0;
    m.intLevel = 0;
    writeIntState(m);
  }
  m.PC += 1;
  mirrored(m, kCellIntState, 1);
}

void rti(Machine& m) {
  endEntry(m);
  if (m.opInterrupt == 0 && m.intLevel == 0) {
    m.overflowLamp = kLampLit;
    m.PC += m.programMode;
    return;
  }
  if (m.opInterrupt == 1) {
    m.opInterrupt = 0;
    writeIntState(m);
    copyCell(m, kCellPCWord, kCellTHigh);
    copyCell(m, kCellPCWord + 1, kCellTLow);
    resumeFromPCWord(m);
    mirrored(m, kCellIntState, 4);
    return;
  }
  const bool levelTwo = m.intLevel != 4;
  if (!levelTwo) {
    returnFromLevel(m, kPrinterSaveArea, kPrinterSavedBPBD);
    int level = m.memA[kCellIntState];
    if (level > 7) level -= 8;
    m.intLevel = level;
    writeIntState(m);
  } else {
    m.intLevel = 0;
    m.terminal.keyReady = 0;
    returnFromLevel(m, kKeyboardSaveArea, kKeyboardSavedBPBD);
  }
  if (m.ins.waitPending == 1) {
    // The interrupted WAIT is finished.
    m.ins.waitPending = 0;
    if (levelTwo && m.memA[kCellIntRequest] > 7) m.memA[kCellIntRequest] -= 8;
    setPCWrapped(m, m.PC + 1);
  }
  mirrored(m, kCellR, kRegisterCells);
  mirrored(m, kCellBP, 4);
}

}  // namespace op
