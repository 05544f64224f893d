#pragma once
// Fetching and executing one instruction.
struct Machine;

// B1, A1, B2, A2 from the cells PC and PC + 1; formerPC, lastPC, twoByte.
// The run loop inlines the same fetch; fetchInstruction with dispatch runs one
// instruction without the steps between instructions (the tests' single step).
void fetchInstruction(Machine& m);
// Execute the instruction given by B1, A1 (and B2, A2), moving PC by the
// instruction's rules and raising jumpTaken after jumps.
void dispatchOneByte(Machine& m);
void dispatchTwoByte(Machine& m);
// Either of the two, by B1.
void dispatch(Machine& m);
