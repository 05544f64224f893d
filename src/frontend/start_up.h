#pragma once
// The part of start-up that the Esc reset of the whole emulator repeats.
struct Machine;

// The terminal and line state of start-up, then the full reset.
void resetTerminalAndMachine(Machine& m);
// The Esc reset of the whole emulator (the reset question answered Yes): the
// printer, the tape and the WAV device closed, then the terminal, the machine
// and the first frame as at start-up.
void resetEmulator(Machine& m);
