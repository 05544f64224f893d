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
extern const char* const kWindowTitle;
