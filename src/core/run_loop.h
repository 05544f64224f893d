#pragma once
// One idle pass of the message loop: while the machine runs, exactly one
// instruction with everything the hardware does between instructions, then
// pacing and redraw.
struct Machine;

// Steps A..T: one instruction and its aftermath (only while machineRunning).
void executeOneInstruction(Machine& m);
// Steps U..W: sleeps and the frame at the end of every idle pass.
void paceAndRedraw(Machine& m);
// A whole idle pass.
void idlePass(Machine& m);
// Writes PC and programMode into the PC word (R15) and mirrors it.
void writePCWord(Machine& m);
