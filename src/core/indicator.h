#pragma once
// The two indicator lines of the panel: line 1 shows Y, line 2 shows X.
struct Machine;

// Panel glyph numbers of the indicator lines.
constexpr int kGlyphDigitPoint = 10;  // 10..19: digit followed by a point
constexpr int kGlyphMinus = 20;
constexpr int kGlyphNegative = 21;
constexpr int kGlyphPositive = 22;
constexpr int kGlyphBlank = 23;

void showX(Machine& m);
void showY(Machine& m);
// Both lines from the registers, Y first.
void showYX(Machine& m);
// Both lines shown and the frame put on the screen at once, as an instruction
// that waits does; the picture then stands for holdMs milliseconds.
void showYXAndPresent(Machine& m, int holdMs);
void blankLine1(Machine& m);
void blankLine2(Machine& m);
