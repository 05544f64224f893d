#pragma once
struct Machine;

// Machine reset. The panel key C asks for the memory-keeping variant by leaving
// panel.panelKey at its code; every other caller sets panelKey to 0 first and
// gets the full reset.
void machineReset(Machine& m);
void fullReset(Machine& m);        // panelKey := 0, then machineReset
void memoryKeepingReset(Machine& m);  // panelKey := code of C, then machineReset

// Virtual-key code of the panel's reset key C.
constexpr int kVkC = 'C';

// The program's start-up before the run loop: title, views, terminal, full reset,
// first frame with a steady cursor, then the Machine view.
void startUp(Machine& m);
// The terminal and line state of start-up, then the full reset.
void resetTerminalAndMachine(Machine& m);
// The first frame in the Display view with a steady cursor, then the Machine
// view with its menu marks (start-up and the Esc reset).
void presentFirstFrame(Machine& m);
extern const char* const kWindowTitle;
