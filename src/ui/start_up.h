#pragma once
// The program's start-up as the window sees it: the title, the terminal off
// line, the full reset, and the first frame with a steady cursor before the
// front panel takes over. The Esc reset of the whole emulator goes the same way.
struct Machine;

// The main window's title (the open tape file's path is added after it).
extern const char* const kWindowTitle;

// The program's start-up before the run loop: title, views, terminal, full reset,
// first frame with a steady cursor, then the Machine view.
void startUp(Machine& m);
// The terminal and line state of start-up, then the full reset.
void resetTerminalAndMachine(Machine& m);
// The first frame in the Display view with a steady cursor, then the Machine
// view with its menu marks (start-up and the Esc reset).
void presentFirstFrame(Machine& m);
// The Esc reset of the whole emulator (the reset question answered Yes): the
// printer, the tape and the WAV device closed, then the terminal, the machine
// and the first frame as at start-up.
void resetEmulator(Machine& m);
