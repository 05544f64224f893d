// The walk over every saved field of the machine, shared by saving and loading.
#include "state/state_fields.h"

#include <climits>
#include <cstdint>
#include <cstdio>
#include <string>

#include "core/machine.h"
#include "core/text.h"

// A new field in any of these structures must be added to the walk below (and
// the format version raised); these checks fail until the sizes are updated.
// Members that are types of the standard library count with their own size,
// which differs between libraries (a std::string is 32 bytes in GCC's, 24 in
// LLVM's), so that the checks hold whichever library builds the program.
static_assert(sizeof(DisplayState) == 572, "DisplayState changed: update walkMachineState");
static_assert(sizeof(PanelState) == 336, "PanelState changed: update walkMachineState");
static_assert(sizeof(TerminalState) == 49532, "TerminalState changed: update walkMachineState");
static_assert(sizeof(InstructionState) == 44, "InstructionState changed: update walkMachineState");
// The next sizes hold pointer-sized members and the padding they bring: they
// are those of a 64-bit build (the web page's 32-bit build skips them).
#if UINTPTR_MAX == UINT64_MAX
static_assert(sizeof(TapeState) == 48 + sizeof(std::string), "TapeState changed: update walkMachineState");
// The Machine's own fields, 1311164 bytes (the input count and the pointer to
// the watch marks are not saved), and 8 bytes of padding (before the tape's
// state and at the end), then its subsystems, and the decode cache, which a
// state does not keep.
static_assert(sizeof(Machine) == 1311172 + sizeof(DisplayState) + sizeof(PanelState) + sizeof(TerminalState) +
                                     sizeof(TapeState) + sizeof(PrinterState) + sizeof(WavState) +
                                     sizeof(InstructionState) + sizeof(DecodeCache),
              "Machine changed: update walkMachineState");
// The printer's switch and file and the WAV device's state (its open files and
// mapped buffer) belong to the running session: a state neither saves nor
// loads them.
static_assert(sizeof(PrinterState) == 24 + sizeof(std::FILE*) + 2 * sizeof(std::string),
              "PrinterState changed: decide whether a state keeps it");
static_assert(sizeof(WavState) == 136 + 2 * sizeof(std::string) + sizeof(FileSource) + sizeof(ScratchBuffer),
              "WavState changed: decide whether a state keeps it");
#endif

namespace {

constexpr int kAny = INT_MIN, kAnyMax = INT_MAX;
constexpr int kTetrad = 99;  // a field holding a tetrad as read from memory
constexpr int kGlyph = 1023;
constexpr size_t kPathMax = 4096;

// An enumeration kept as its number, one of lo..hi.
template <class W, class E>
void enumNum(W& w, E& e, int lo, int hi, const char* name) {
  int v = static_cast<int>(e);
  w.num(v, lo, hi, name);
  e = static_cast<E>(v);
}

template <class W>
void nums(W& w, int* v, int n, int lo, int hi, const char* name) {
  for (int i = 0; i < n; ++i) w.num(v[i], lo, hi, name);
}

// Fields of version 1 that meant nothing any more: read and passed over in
// such files, no longer written.
template <class W>
void formerFields(W& w, int n, const char* name) {
  if (w.version >= 2) return;
  for (int i = 0; i < n; ++i) {
    int unused = 0;
    w.num(unused, kAny, kAnyMax, name);
  }
}

template <class W>
void flags(W& w, bool* v, int n, const char* name) {
  for (int i = 0; i < n; ++i) w.flag(v[i], name);
}

template <class W>
void walkMemory(W& w, Machine& m) {
  w.tetrads(m.memB, kMemCells, "memB");
  w.tetrads(m.memA, kMemCells, "memA");
  for (int s = 0; s < kSegments; ++s) {
    w.tetrads(m.segB[s], kPageCells, "segB");
    w.tetrads(m.segA[s], kPageCells, "segA");
  }
  w.num(m.P0, 0, 15, "P0");
  w.num(m.P1, 0, 15, "P1");
  w.num(m.P2, 0, 15, "P2");
  w.num(m.P3, 0, 15, "P3");
  w.num(m.EqSeg, -1, 15, "EqSeg");
  w.num(m.memMode128, 0, 1, "memMode128");
  w.num(m.c_P, kAny, kAnyMax, "c_P");
  w.num(m.c_PP, kAny, kAnyMax, "c_PP");
}

template <class W>
void walkProcessor(W& w, Machine& m) {
  w.num(m.PC, 0, 32767, "PC");
  w.num(m.programMode, 0, 1, "programMode");
  w.num(m.machineRunning, 0, 1, "machineRunning");
  w.num(m.formerPC, 0, 32767, "formerPC");
  w.num(m.lastPC, 0, 32767, "lastPC");
  w.num(m.B1, 0, kTetrad, "B1");
  w.num(m.A1, 0, kTetrad, "A1");
  w.num(m.B2, 0, kTetrad, "B2");
  w.num(m.A2, 0, kTetrad, "A2");
  // Version 1 kept the decimal composites, which follow from B1 A1 B2 A2.
  formerFields(w, 2, "B1A1, B2A2");
  w.num(m.twoByte, 0, 1, "twoByte");
  w.num(m.jumpTaken, 0, 1, "jumpTaken");
  w.num(m.programEnd, kAny, kAnyMax, "programEnd");
  w.f64(m.dbl_X, "dbl_X");
  w.f64(m.dbl_Y, "dbl_Y");
  for (double& d : m.digitWeight) w.f64(d, "digitWeight");
  // Version 1 kept the number converter's scratch tetrads.
  formerFields(w, 16, "numBuf");
  w.f64(m.registerValue, "registerValue");
  w.num(m.invalidNumber, kAny, kAnyMax, "invalidNumber");
  w.num(m.notANumber, kAny, kAnyMax, "notANumber");
  w.num(m.rememberedExpSign, kAny, kAnyMax, "rememberedExpSign");
  w.num(m.xBadDigit, kAny, kAnyMax, "xBadDigit");
  w.num(m.yBadDigit, kAny, kAnyMax, "yBadDigit");
  w.num(m.entryActive, 0, 1, "entryActive");
}

template <class W>
void walkControl(W& w, Machine& m) {
  w.num(m.overflowLamp, kLampLit, kLampDark, "overflowLamp");
  w.num(m.waitLamp, kLampLit, kLampDark, "waitLamp");
  w.num(m.tapeLamp, kLampLit, kLampDark, "tapeLamp");
  // The redraw request belongs to the window: a loaded state is always drawn
  // anew. Version 1 kept it (a saved, loaded and saved again state then
  // differed in it).
  formerFields(w, 1, "screenChanged");
  w.num(m.showWhileRunning, 0, 1, "showWhileRunning");
  w.num(m.showCountdown, 0, kAnyMax, "showCountdown");
  w.num(m.quiet.waitLampHold, 0, kAnyMax, "waitLampHold");
  w.num(m.quiet.transferActive, 0, 1, "transferActive");
  w.tick(m.transferStart, "transferStart");
  w.u32(m.transferLimit, "transferLimit");
  w.num(m.transferUnlimited, 0, 1, "transferUnlimited");
  w.num(m.quiet.pauseActive, 0, 1, "pauseActive");
  w.u32(m.quiet.dwN_delay, "dwN_delay");
  w.u32(m.delayCounter, "delayCounter");
  w.num(m.nBit, 0, 1, "nBit");
  w.num(m.intLevel, 0, 4, "intLevel");
  w.num(m.opInterrupt, 0, 1, "opInterrupt");
  w.num(m.opLatched, 0, 1, "opLatched");
  w.num(m.keyIntRequest, 0, 1, "keyIntRequest");
  w.num(m.printerIntRequest, 0, 1, "printerIntRequest");
  w.num(m.detectOP, 0, 1, "detectOP");
  enumNum(w, m.quiet.detectRTS, 0, 2, "detectRTS");
  w.num(m.detectRare, 0, 1, "detectRare");
  w.num(m.xyTablo, kAny, kAnyMax, "xyTablo");
  w.num(m.skipLoadrBlocks, kAny, kAnyMax, "skipLoadrBlocks");
  w.num(m.showMinusZero, kAny, kAnyMax, "showMinusZero");
  w.num(m.pauserUsesR10, kAny, kAnyMax, "pauserUsesR10");
  w.num(m.printSmall, kAny, kAnyMax, "printSmall");
  w.num(m.printSmallMode, kAny, kAnyMax, "printSmallMode");
  w.num(m.stateTetradB, 0, 15, "stateTetradB");
  w.num(m.wavDeviceOn, kAny, kAnyMax, "wavDeviceOn");
  w.num(m.listingMode, 0, 2, "listingMode");
  w.u64(m.instructionsExecuted, "instructionsExecuted");
}

template <class W>
void walkDisplay(W& w, DisplayState& d) {
  int view = d.viewMode;
  w.num(view, kViewDisplay, kViewMachine, "viewMode");
  d.viewMode = static_cast<View>(view);
  w.num(d.keyboardShown, 0, 1, "keyboardShown");
  w.num(d.showFps, 0, 1, "showFps");
  w.num(d.windowActive, 0, 1, "windowActive");
  w.num(d.cursorAlternates, 0, 1, "cursorAlternates");
  w.num(d.blinkPhase, -1, 1, "blinkPhase");
  w.num(d.tapeMoving, kAny, kAnyMax, "tapeMoving");
  nums(w, d.indicatorLine1, 16, 0, kGlyph, "indicatorLine1");
  nums(w, d.indicatorLine2, 16, 0, kGlyph, "indicatorLine2");
  nums(w, d.keyGlyph, 4, 0, kGlyph, "keyGlyph");
  nums(w, d.switchGlyph, 4, 0, kGlyph, "switchGlyph");
  w.num(d.panelOriginX, -100000, 100000, "panelOriginX");
  w.num(d.panelOriginY, -100000, 100000, "panelOriginY");
  w.tick(d.clockBase, "clockBase");
  w.tick(d.fpsTimer, "fpsTimer");
  w.tick(d.blinkTimer, "blinkTimer");
  w.tick(d.lastFrameTick, "lastFrameTick");
  w.num(d.fpsCount, 0, kAnyMax, "fpsCount");
  w.num(d.fps, 0, kAnyMax, "fps");
  nums(w, d.statusLine, 80, 0, kGlyph, "statusLine");
  nums(w, d.fpsLine, 8, 0, kGlyph, "fpsLine");
}

template <class W>
void walkPanel(W& w, PanelState& p) {
  enumNum(w, p.panelMode, kWorkMode, kEditMode, "panelMode");
  // Version 1 kept the last panel key.
  formerFields(w, 1, "panelKey");
  w.num(p.panelShift, 0, 1, "panelShift");
  w.num(p.panelCtrl, 0, 1, "panelCtrl");
  flags(w, p.panelKeyHeld, 256, "panelKeyHeld");
  w.num(p.entryCount, 0, 8, "entryCount");
  w.num(p.entryLength, 4, 8, "entryLength");
  nums(w, p.entryDigits, 8, 0, 9, "entryDigits");
  w.num(p.entrySign, -1, 1, "entrySign");
  w.num(p.codeB1, 0, kTetrad, "codeB1");
  w.num(p.codeA1, 0, kTetrad, "codeA1");
  w.num(p.codeB2, 0, kTetrad, "codeB2");
  w.num(p.codeA2, 0, kTetrad, "codeA2");
  w.num(p.jumpArmed, 0, 1, "jumpArmed");
  w.num(p.jumpShowOnly, 0, 1, "jumpShowOnly");
}

template <class W>
void walkTerminal(W& w, TerminalState& t) {
  w.numRuns(t.screenGlyphs, kTermCells, -kGlyph, kGlyph, "screenGlyphs");
  w.numRuns(t.screenCodes, kTermCells, -255, 255, "screenCodes");
  w.numRuns(t.blinkGlyphs, kTermCells, -kGlyph, kGlyph, "blinkGlyphs");
  w.num(t.cursorCol, 0, kTermCols - 1, "cursorCol");
  w.num(t.cursorRow, 0, kTermRows - 1, "cursorRow");
  w.num(t.cursorPos, 0, kTermLastCell, "cursorPos");
  w.num(t.writePos, -1, kTermLastCell, "writePos");
  w.num(t.termChar, 0, 255, "termChar");
  w.num(t.escState, 0, 3, "escState");
  w.num(t.escRow, -32, 95, "escRow");
  w.num(t.escMode, 0, 1, "escMode");
  w.num(t.altCharset, 0, 1, "altCharset");
  w.num(t.crNewline, 0, 1, "crNewline");
  w.num(t.wrapToTop, 0, 1, "wrapToTop");
  w.num(t.transparentMode, 0, 1, "transparentMode");
  w.num(t.setupSwitch38, 0, 1, "setupSwitch38");
  w.num(t.setupSwitch56, 0, 1, "setupSwitch56");
  w.num(t.lineEndSwitch, 0, 1, "lineEndSwitch");
  w.num(t.transmitMode, 0, 2, "transmitMode");
  w.num(t.transmitHeld, 0, 1, "transmitHeld");
  w.num(t.transmitPos, 0, kTermLastCell + 1, "transmitPos");
  w.num(t.transmitEnd, 0, kTermLastCell, "transmitEnd");
  w.num(t.transmitColumn, 0, kTermCols + 1, "transmitColumn");
  w.num(t.transmitIdle, 0, kAnyMax, "transmitIdle");
  w.num(t.transmitSign, -1, 1, "transmitSign");
  w.num(t.keyBuffer, -1, 255, "keyBuffer");
  w.num(t.keyReady, 0, 1, "keyReady");
  w.num(t.onLine, 0, 1, "onLine");
  w.num(t.localEcho, 0, 1, "localEcho");
  w.num(t.controlLock, 0, 1, "controlLock");
  w.num(t.shiftToggle, 0, 1, "shiftToggle");
  w.num(t.functionKeyDown, 0, 1, "functionKeyDown");
  w.num(t.setupMode, 0, 1, "setupMode");
  w.num(t.setupField, 1, 4, "setupField");
  flags(w, t.keyHeld, 256, "keyHeld");
}

template <class W>
void walkTapeAndInstructions(W& w, TapeState& tape, InstructionState& s) {
  w.num(tape.openedFileIn, 0, 1, "openedFileIn");
  uint64_t position = static_cast<uint64_t>(tape.dwC < 0 ? 0 : tape.dwC);
  w.u64(position, "dwC");
  tape.dwC = static_cast<int64_t>(position > static_cast<uint64_t>(INT64_MAX) ? 0 : position);
  w.num(tape.tapeReady, 0, 1, "tapeReady");
  w.num(tape.tapeRunning, 0, 1, "tapeRunning");
  uint64_t size = static_cast<uint64_t>(tape.FileSize < 0 ? 0 : tape.FileSize);
  w.u64(size, "FileSize");
  tape.FileSize = static_cast<int64_t>(size > static_cast<uint64_t>(INT64_MAX) ? 0 : size);
  w.num(tape.checksum, kAny, kAnyMax, "checksum");
  w.text(tape.path, kPathMax, "tape path");

  w.num(s.entryDigits, 0, 15, "entryDigits");
  w.num(s.entryPoint, -1, 15, "entryPoint");
  w.num(s.exponentEntry, 0, 1, "exponentEntry");
  w.num(s.waitPending, 0, 1, "waitPending");
  w.num(s.waitEnabled, 0, 1, "waitEnabled");
  w.num(s.cmdDepth, 0, kAnyMax, "cmdDepth");
  w.num(s.deviceCode, kAny, kAnyMax, "deviceCode");
  w.num(s.channelByte, kAny, kAnyMax, "channelByte");
  w.num(s.transferCount, 0, kAnyMax, "transferCount");
  w.num(s.tapeStatus, 0, 1, "tapeStatus");
  w.num(s.syncCounter, 0, kAnyMax, "syncCounter");
}

}  // namespace

template <class W>
void walkMachineState(W& w, Machine& m) {
  walkMemory(w, m);
  walkProcessor(w, m);
  walkControl(w, m);
  walkDisplay(w, m.display);
  walkPanel(w, m.panel);
  walkTerminal(w, m.terminal);
  walkTapeAndInstructions(w, m.tape, m.ins);
}

template void walkMachineState<StateWriter>(StateWriter&, Machine&);
template void walkMachineState<StateReader>(StateReader&, Machine&);
template void walkMachineState<StateRandomiser>(StateRandomiser&, Machine&);

void randomiseMachineState(Machine& m, uint32_t seed) {
  StateRandomiser r(seed);
  walkMachineState(r, m);
  TerminalState& t = m.terminal;
  t.cursorPos = t.cursorRow * kTermCols + t.cursorCol;
  if (m.panel.jumpArmed) m.panel.entryCount %= 4;
}

std::string stateConsistencyError(const Machine& m) {
  const TerminalState& t = m.terminal;
  if (t.cursorPos != t.cursorRow * kTermCols + t.cursorCol) return "the terminal cursor is inconsistent";
  // A label after T or F is keyed as four digits: the count stays below 4.
  if (m.panel.jumpArmed && m.panel.entryCount > 3) return "entryCount is out of range for a label";
  return {};
}
