#pragma once
// The window procedure's commands that its keys and menu items share.
struct Machine;

// Esc: "  RESET  Tresmo ? " and, on Yes, the reset of the whole emulator.
void resetQuestion(Machine& m);
// Both menu view switches.
void showDisplayView(Machine& m);
void showMachineView(Machine& m);
