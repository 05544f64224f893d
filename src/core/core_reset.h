#pragma once
// The core's part of the machine's reset: memory and pages, the options, the
// system cells, the processor's run state and the frame's own counters. The
// reset kinds (panel/machine_reset.cpp) call these among the other subsystems'
// own resets.
struct Machine;

enum class ResetKind {
  Full,        // start-up and the Esc reset: memory, pages and options too
  KeepMemory,  // the panel key C (and a label pair above 15): memory stays
};

// Full reset only: memory and pages, the PC history, the program end, the
// digit weights, the options and the listing mode.
void resetCoreMemoryAndOptions(Machine& m);
// BP and BD lose their flag bits, SP := 32000, the interrupt cells are
// cleared and the PC word takes BP (so programMode reads 0).
void resetSystemCells(Machine& m);
// Program mode, interrupts, transfers, pauses and the lamps.
void resetRunState(Machine& m);
// X and Y as numbers, the run itself, the show countdown, the held wait lamp
// and the throttle.
void resetRunCounters(Machine& m);
// The frame: redrawn from the panel's origin (first), the cursor, the tape
// picture and the FPS count (last).
void resetFramePosition(Machine& m);
void resetFrameCounters(Machine& m);
