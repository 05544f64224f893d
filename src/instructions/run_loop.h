#pragma once
// One instruction of the running machine with everything the hardware does
// between two instructions: the instruction itself, the stop it may cause,
// timed transfers, pauses, the throttle, the detection stops and interrupts.
struct Machine;

// One instruction and its aftermath (only while machineRunning).
void executeOneInstruction(Machine& m);
// The same, true when the pass was quiet (see run_detail::step).
bool executeQuietlyObserved(Machine& m);

// The machine stops: it no longer runs, the panel shows Y and X and the
// terminal stops sending.
void stopAndShowYX(Machine& m);
