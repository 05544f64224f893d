#pragma once
// The display model: what a frame shows, independent of the drawing API.
struct Machine;

// Advances the blink clock; true when the blink phase flipped.
bool blinkTick(Machine& m);
// Initial glyphs of the status and FPS lines of the Display view.
void initStatusLines(Machine& m);
