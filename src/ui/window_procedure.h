#pragma once
// The window procedure as logic: both shells (the window and the headless
// runner) turn their input into these calls, with Windows virtual-key numbers.
struct Machine;

void onKeyDown(Machine& m, int vk);
void onKeyUp(Machine& m, int vk);
void onMenu(Machine& m, int id);
// Closing the window: close every open file, then ask the loop to end.
void onClose(Machine& m);
// What arrived while a long tape operation pumped events and had to wait for
// its end: the close of the window, or the reset question of Esc. Called by
// the entry points above and by the window's loop after each idle pass.
void runDeferredInput(Machine& m);
// Esc: "  RESET  Tresmo ? " and, on Yes, the reset of the whole emulator.
void resetQuestion(Machine& m);
// Both menu view switches.
void showDisplayView(Machine& m);
void showMachineView(Machine& m);
