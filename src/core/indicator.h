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
void blankLine1(Machine& m);
void blankLine2(Machine& m);
