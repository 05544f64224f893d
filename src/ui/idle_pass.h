#pragma once
// One idle pass of the window's message loop: while the machine runs, exactly
// one instruction with everything the hardware does between instructions,
// then pacing and redraw.
struct Machine;

// Sleeps and the frame at the end of every idle pass.
void paceAndRedraw(Machine& m);
// A whole idle pass.
void idlePass(Machine& m);
