#pragma once
// The display model's clocks: the blink phase, the clock and FPS digits of
// the status line. computeFrame (frontend/front_end.h) advances them on every
// frame; the frame's types are in frontend/frame.h.
#include <cstdint>

#include "frontend/frame.h"

struct Machine;

// Advances the blink clock; true when the blink phase flipped.
bool blinkTick(Machine& m);
// Initial glyphs of the status and FPS lines of the Display view.
void initStatusLines(Machine& m);
// Clock and switch digits of the status line, blink phase and FPS count; done
// at the start of every frame.
void updateClockAndFps(Machine& m);
