#pragma once
// Instructions back to back between two looks at the window. While a program
// runs, most idle passes end with nothing but a look at the blink clock: the
// instruction changed nothing visible, did not sleep, and the window is up
// with the keyboard picture away. Such passes can follow one another without
// the pacing in between; the pacing after the last one (paceAndRedraw) then
// sees what it would have seen after each of them, a little later.
#include <cstdint>

struct Machine;

// True when the pass that just executed an instruction ends with nothing but
// the blink check (and no sleep was or will be made for a wait or throttle).
bool plainPass(const Machine& m);

// Executes one instruction (when the machine runs) and then more while each
// pass was plain, at most max in all; returns how many ran. The caller paces
// and redraws after it, as after any idle pass.
uint64_t runBatch(Machine& m, uint64_t max);
