#pragma once
// The part of start-up that the Esc reset of the whole emulator repeats.
struct Machine;

// The terminal and line state of start-up, then the full reset.
void resetTerminalAndMachine(Machine& m);
