#pragma once
// The terminal's part of the machine's reset.
struct Machine;

// No key waits for the program.
void resetTerminalInput(Machine& m);
// Every key of the terminal keyboard counts as released.
void releaseTerminalKeys(Machine& m);
