#pragma once
// The whole emulated D3-28: memory, flags, lamps, options and the state of the
// panel, terminal, tape and printer. One instance per program; handlers are
// plain functions taking it by reference. Allocate on the heap (it holds the
// 32 K address space and the 128 K segment store).
#include <cstdint>
#include <type_traits>

#include "core/decode_cache.h"
#include "core/display_state.h"
#include "core/host.h"
#include "core/observer.h"
#include "core/system_area.h"
#include "devices/printer_state.h"
#include "devices/terminal/terminal_state.h"
#include "devices/wav/wav_state.h"
#include "instructions/instruction_state.h"
#include "panel/panel_state.h"
#include "tape/tape_state.h"

struct DebugStops;

constexpr int kMemCells = 32768;
constexpr int kPageCells = 8192;
constexpr int kSegments = 16;

// The RTS option: off, a question after every RTS, or a question after
// every instruction (step mode).
enum class RtsDetection : int { Off = 0, OnReturn = 1, StepMode = 2 };

// Five states that the steps between two instructions find off after almost
// every instruction. The run loop reads them as one block of 20 bytes (see
// quietPass), so they form a struct of their own, in this order.
struct PassStops {
  int waitLampHold = 0;  // the wait lamp is held lit
  int transferActive = 0;
  int pauseActive = 0;
  unsigned dwN_delay = 0;  // the throttle
  RtsDetection detectRTS = RtsDetection::Off;
};
static_assert(sizeof(PassStops) == 20 && std::is_standard_layout_v<PassStops>,
              "quietPass reads the five states as one block of 20 bytes");

struct WatchMarks;

struct Machine {
  Host* host = nullptr;
  // Watches executed instructions when set (trace); not part of a saved state.
  InstructionObserver* observer = nullptr;
  // The stop rule's conditions that stop a running program (instructions/
  // stop_rule.h), set only while any is; not part of a saved state.
  DebugStops* debugStops = nullptr;
  // The marks of the watched cells that the write hook tests (core/
  // watch_marks.h), set only while any cell is watched; not saved.
  WatchMarks* watchMarks = nullptr;
  // Keys and menu items the shell has given (onKeyDown, onKeyUp, onMenu): the
  // monitor's backward recording sees what came from outside; not part of a
  // saved state.
  uint64_t inputEvents = 0;

  // Memory: high tetrad memB, low tetrad memA of every cell.
  int memB[kMemCells];
  int memA[kMemCells];
  // 128 K mode: the 16 segments of 8192 cells behind the four pages.
  int segB[kSegments][kPageCells];
  int segA[kSegments][kPageCells];
  int P0 = 12, P1 = 13, P2 = 14, P3 = 15;
  int EqSeg = -1;
  int memMode128 = 1;
  int c_P = 0, c_PP = 0;  // pages of the last mirrored write (shown in messages)

  // Processor state outside memory.
  int PC = 0;
  int programMode = 0;
  int machineRunning = 0;
  int formerPC = 0, lastPC = 0;
  int B1 = 0, A1 = 0, B2 = 0, A2 = 0;
  int twoByte = 0;
  int jumpTaken = 0;
  int programEnd = kProgramAreaEnd;

  // Numbers.
  double dbl_X = 0.0, dbl_Y = 0.0;
  double digitWeight[16] = {};
  double registerValue = 0.0; // result of readNumber (stays stale after an invalid register)
  int invalidNumber = 0;      // set by readNumber for a malformed register
  int notANumber = 0;
  int rememberedExpSign = 0;  // t13 of the register last read by readNumberCell
  int xBadDigit = 0, yBadDigit = 0;
  int entryActive = 0;        // number entry in progress

  // Lamps and redraw.
  int overflowLamp = kLampDark;
  int waitLamp = kLampDark;
  int tapeLamp = kLampDark;
  int screenChanged = 1;
  int showWhileRunning = 0;
  int showCountdown = 0;

  // Timed transfers, pauses and the throttle.
  uint32_t transferStart = 0;
  uint32_t transferLimit = 0;
  int transferUnlimited = 0;  // a transfer without a time limit (keyboard INPS)
  unsigned delayCounter = 0;

  // The states that quietPass reads as one block (see PassStops).
  PassStops quiet;

  // Interrupts.
  int nBit = 0;
  int intLevel = 0;
  int opInterrupt = 0;
  int opLatched = 0;
  int keyIntRequest = 0;
  int printerIntRequest = 0;

  // Options (option keys of the keyboard picture; detectRTS is in quiet).
  int detectOP = 0;
  int detectRare = 0;
  int xyTablo = 1;
  int skipLoadrBlocks = 1;
  int showMinusZero = 0;
  int pauserUsesR10 = 0;
  int printSmall = 0;
  int printSmallMode = 1;
  int stateTetradB = 3;
  int wavDeviceOn = 0;
  int listingMode = 0;

  // Instructions executed since start-up (for reports and benchmarks).
  uint64_t instructionsExecuted = 0;

  // Set when the window procedure asks the program to end.
  int quitRequested = 0;
  // Esc released or the window closed while a long tape operation pumped
  // events: the reset question or the close follows once it has stopped.
  int escapePending = 0;
  int closePending = 0;

  // Subsystem state.
  DisplayState display;
  PanelState panel;
  TerminalState terminal;
  TapeState tape;
  PrinterState printer;
  WavState wav;
  InstructionState ins;

  // The instructions decoded from memory (core/decode_cache.h); not part of
  // a saved state. Last, so that it moves none of the fields above.
  DecodeCache decoded;
};

// The decimal composites of the instruction's bytes (the code 5 11 reads 511),
// used only in messages.
inline int B1A1(const Machine& m) { return 100 * m.B1 + m.A1; }
inline int B2A2(const Machine& m) { return 100 * m.B2 + m.A2; }
