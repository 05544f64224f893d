#pragma once
// The machine's reset: memory, pages, registers, lamps and the panel's entry
// state back to their power-on values (full reset) or everything but memory
// (the panel key C).
struct Machine;

// Machine reset. The panel key C asks for the memory-keeping variant by leaving
// panel.panelKey at its code; every other caller sets panelKey to 0 first and
// gets the full reset.
void machineReset(Machine& m);
void fullReset(Machine& m);        // panelKey := 0, then machineReset
void memoryKeepingReset(Machine& m);  // panelKey := code of C, then machineReset

// Virtual-key code of the panel's reset key C.
constexpr int kVkC = 'C';
