#pragma once
// Channel input from the terminal keyboard, as seen from outside the machine.
struct Machine;

// True while a program waits for a terminal key and the key buffer is empty:
// the input instruction has run at least once and stayed on itself.
bool waitingForTerminalKey(const Machine& m);
