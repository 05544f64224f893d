/*
 * Puts the machine back into its starting state in one of two variants, chosen by the key code in
 * panel.panelKey. The full variant first clears memory and restores the page map, options and tape
 * state; both variants then start PC from BP, drop interrupts, transfers and lamps, and empty the
 * number entry. fullReset and memoryKeepingReset set panelKey before calling machineReset, because
 * a code left over from an earlier key would otherwise decide the variant.
 */
#include "core/reset.h"

#include "core/indicator.h"
#include "core/machine.h"
#include "core/memory.h"
#include "core/number.h"
#include "instructions/entry.h"
#include "panel/panel_keys.h"

namespace {

void resetMemoryAndPages(Machine& m) {
  clearMemory(m);
  // BP := 0, BD := 1024.
  for (int a = kCellBP; a < kCellBP + 2; ++a) m.memB[a] = m.memA[a] = 0;
  // The four tetrads of BD become 0, 4, 0, 0, and 4 * 256 = 1024.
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
  // With the line above and the two below, T1 reads 15, 14, 13, 12: the pages P3 down to P0.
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
  m.detectRTS = 0;
  m.showMinusZero = 0;
  m.pauserUsesR10 = 0;
}

}  // namespace

void machineReset(Machine& m) {
  const bool full = m.panel.panelKey != kVkC;
  m.screenChanged = 1;
  m.display.panelOriginX = 40;
  m.display.panelOriginY = 40;

  if (full) {
    m.formerPC = m.lastPC = 0;
    m.panel.panelMode = 1;
    m.display.keyGlyph[0] = 54;
    for (int i = 1; i < 4; ++i) m.display.keyGlyph[i] = 55;
    resetMemoryAndPages(m);
    m.tape.dwC = 0;
    m.tape.tapeReady = 0;
    m.tape.tapeRunning = 0;
    m.ins.tapeStatus = 1;
    m.ins.syncCounter = 0;
    m.programEnd = kProgramAreaEnd;
    initDigitWeights(m);
    resetOptions(m);
    m.listingMode = 0;
    m.wavDeviceOn = 0;
  }

  // Both variants.
  while (m.memB[kCellBD] > 7) m.memB[kCellBD] -= 8;
  while (m.memB[kCellBP] > 7) m.memB[kCellBP] -= 8;
  // Read only after bit 15 has been stripped from BP, so PC gets a plain address and the PC word
  // copied from BP below agrees with programMode = 0.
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

  m.programMode = 0;
  m.entryActive = 0;
  m.nBit = 0;
  m.keyIntRequest = m.printerIntRequest = 0;
  m.intLevel = 0;
  m.opInterrupt = 0;
  m.opLatched = 0;
  m.terminal.keyReady = 0;
  m.terminal.keyBuffer = -1;
  m.ins.deviceCode = 0;
  m.ins.waitEnabled = m.ins.waitPending = 0;
  m.transferActive = 0;
  m.transferUnlimited = 0;
  m.pauseActive = 0;
  m.jumpTaken = 0;
  m.showWhileRunning = 0;
  m.tapeLamp = m.overflowLamp = m.waitLamp = kLampDark;
  for (int& g : m.display.switchGlyph) g = 43;

  // A full reset has just set panelMode to 1, so it always passes here; the key C does so only if
  // that mode was already on.
  if (m.panel.panelMode == 1) {
    for (int i = 0; i < 16; ++i) m.display.indicatorLine1[i] = m.display.indicatorLine2[i] = kGlyphBlank;
    // The blank lines have to be presented before the zeros are written, or the short blink of the
    // indicator would not be seen.
    m.host->drawAndPresent();
    m.host->sleepMs(30);
    for (int i = 1; i <= 12; ++i) m.display.indicatorLine1[i] = m.display.indicatorLine2[i] = 0;
    m.display.indicatorLine1[0] = m.display.indicatorLine2[0] = kGlyphPositive;
    for (int a = kCellXY; a < kCellXY + 16; ++a) m.memB[a] = m.memA[a] = 0;
    mirrored(m, kCellXY, 16);
  }

  m.dbl_X = m.dbl_Y = 0.0;
  resetNumberEntry(m);

  m.machineRunning = 0;
  resetPanelEntry(m);
  m.showCountdown = 0;
  m.waitLampHold = 0;
  for (bool& h : m.panel.panelKeyHeld) h = false;
  for (bool& h : m.terminal.keyHeld) h = false;
  m.display.cursorAlternates = 1;
  m.display.tapeMoving = 0;
  m.delayCounter = 0;
  m.display.fpsCount = 0;
  m.display.fps = 0;
}

void fullReset(Machine& m) {
  m.panel.panelKey = 0;
  machineReset(m);
}

void memoryKeepingReset(Machine& m) {
  m.panel.panelKey = kVkC;
  machineReset(m);
}
