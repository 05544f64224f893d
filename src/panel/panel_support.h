#pragma once
// Small pieces shared by the front panel's key handlers: digit keys, the mode
// key glyphs, the indicator lines after an operation and the entry state.
#include "panel/panel_state.h"

struct Machine;

// A digit key of the main keyboard or of the numeric pad, and its value.
bool isDigitKey(int vk);
int digitOf(int vk);

// The two mode keys show work mode or edit mode.
void setModeKeys(Machine& m, PanelMode mode);
// Line 1 shows Y, line 2 shows X, and the frame is redrawn.
void refreshLines(Machine& m);
// An instruction keyed in as an operation: the opcode table's handler of the
// code B1 A1 (with the machine's B2 A2 for group 4/12 and 4/13) runs once, PC
// stays.
void operate(Machine& m, int B1, int A1);
// Draw, present and wait 10 ms.
void drawAndSettle(Machine& m);
// A direct code begun with Ctrl is dropped: no digits, tetrad lamps dark.
void abandonEntry(Machine& m);
// Keys marked "once" act on the first key-down only, until the key is released.
bool firstPress(Machine& m, int vk);
// The four tetrad lamps show v's bits (weights 8, 4, 2, 1); dark for v < 0.
void showTetradLamps(Machine& m, int v);
// The program base: BP as an address word.
int panelBase(const Machine& m);
