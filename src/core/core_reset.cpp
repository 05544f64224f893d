// The core's part of the machine's reset (see core_reset.h).
#include "core/core_reset.h"

#include "core/machine.h"
#include "core/memory.h"
#include "core/number.h"

namespace {

// Puts the machine's fields and memory cells back to their start values, one group for each
// function. On a full reset resetCoreMemoryAndOptions has to run before resetSystemCells, which
// takes the PC from the BP cells that the former sets. A cell is a pair of tetrads, memB the high
// one and memA the low one.
void resetMemoryAndPages(Machine& m) {
  clearMemory(m);
  // BP := 0, BD := 1024.
  for (int a = kCellBP; a < kCellBP + 2; ++a) m.memB[a] = m.memA[a] = 0;
  m.memB[kCellBD] = 0;
  m.memA[kCellBD] = 4;
  m.memB[kCellBD + 1] = m.memA[kCellBD + 1] = 0;
  m.memB[kCellOpRecorded] = 0;
  m.memB[kCellResetSeven] = 7;
  m.P0 = 12;
  m.P1 = 13;
  m.P2 = 14;
  m.P3 = 15;
  // T1 shows the page map.
  m.memB[kCellT1High] = 15;
  // The tetrads of T1 from high to low repeat P3 down to P0, so the two must change together.
  m.memA[kCellT1High] = 14;
  m.memB[kCellT1Low] = 13;
  m.memA[kCellT1Low] = 12;
  m.EqSeg = -1;
  m.memMode128 = 1;
}

void resetOptions(Machine& m) {
  m.xyTablo = 1;
  m.skipLoadrBlocks = 1;
  m.detectRare = 0;
  m.detectOP = 0;
  m.quiet.detectRTS = RtsDetection::Off;
  m.showMinusZero = 0;
  m.pauserUsesR10 = 0;
}

}  // namespace

void resetCoreMemoryAndOptions(Machine& m) {
  m.formerPC = m.lastPC = 0;
  resetMemoryAndPages(m);
  m.programEnd = kProgramAreaEnd;
  initDigitWeights(m);
  resetOptions(m);
  m.listingMode = 0;
}

void resetSystemCells(Machine& m) {
  while (m.memB[kCellBD] > 7) m.memB[kCellBD] -= 8;
  while (m.memB[kCellBP] > 7) m.memB[kCellBP] -= 8;
  // Read after the loops above have taken off the top bit (a high tetrad of 9 becomes 1), so PC
  // gets the plain address.
  const int BP = readAddressWord(m, kCellBP);
  writeAddressWord(m, kCellSP, kTableT, 0);
  m.memB[kCellIntState] = m.memA[kCellIntState] = 0;
  m.memB[kCellIntRequest] = m.memA[kCellIntRequest] = 0;
  m.PC = BP;
  m.memB[kCellPCWord] = m.memB[kCellBP];
  m.memA[kCellPCWord] = m.memA[kCellBP];
  m.memB[kCellPCWord + 1] = m.memB[kCellBP + 1];
  m.memA[kCellPCWord + 1] = m.memA[kCellBP + 1];
  mirrored(m, kCellSP, 6);
}

void resetRunState(Machine& m) {
  m.programMode = 0;
  m.entryActive = 0;
  m.nBit = 0;
  m.keyIntRequest = m.printerIntRequest = 0;
  m.intLevel = 0;
  m.opInterrupt = 0;
  m.opLatched = 0;
  m.quiet.transferActive = 0;
  m.transferUnlimited = 0;
  m.quiet.pauseActive = 0;
  m.jumpTaken = 0;
  m.showWhileRunning = 0;
  // These fields hold glyph numbers, so dark is 41 and not 0.
  m.tapeLamp = m.overflowLamp = m.waitLamp = kLampDark;
}

void resetRunCounters(Machine& m) {
  // Only the numbers are cleared here; showX and showY set them again from the registers.
  m.dbl_X = m.dbl_Y = 0.0;
  m.machineRunning = 0;
  m.showCountdown = 0;
  m.quiet.waitLampHold = 0;
  m.delayCounter = 0;
}

void resetFramePosition(Machine& m) {
  m.screenChanged = 1;
  m.display.panelOriginX = 40;
  m.display.panelOriginY = 40;
}

void resetFrameCounters(Machine& m) {
  m.display.cursorAlternates = 1;
  m.display.tapeMoving = 0;
  m.display.fpsCount = 0;
  m.display.fps = 0;
}
