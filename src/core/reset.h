#pragma once
// The machine's reset: memory, pages, registers, lamps and the panel's entry
// state back to their power-on values (full reset) or everything but memory
// (the panel key C).
struct Machine;

enum class ResetKind {
  Full,        // start-up and the Esc reset: memory, pages and options too
  KeepMemory,  // the panel key C (and a label pair above 15): memory stays
};

void machineReset(Machine& m, ResetKind kind);
