#pragma once
// The debugging stops of the run loop: questions asked after an instruction
// when an overflow (OP) or a return (RTS) is detected, in step mode, and when
// an OP interrupt is taken with OP detection on. Each answer may go on, stop
// the machine, switch step mode or turn its detection off.
struct Machine;

// "OP detected": Yes goes on, No stops the machine, Cancel turns OP detection off.
void askOverflowDetected(Machine& m);
// "RTS detected" after an RTS: Yes goes on, No enters step mode, Cancel turns
// RTS detection off.
void askReturnDetected(Machine& m);
// Step mode: Yes does the next step, No leaves step mode, Cancel stops the machine.
void askNextStep(Machine& m);
// "Inter-INTerruption detected" before an OP interrupt: No stops the machine.
void askOpInterrupt(Machine& m);
