// The panel's two indicator lines: X and Y shown as sixteen glyphs each (sign,
// twelve digits with the decimal point, exponent sign and two exponent digits).
// A negative tetrad in X stops the program and lights the overflow lamp.
#include "core/indicator.h"

#include "core/host.h"
#include "core/machine.h"
#include "core/number.h"

namespace {

// Fills one line from the tetrads t of X or Y. `isX` selects X's rules for
// negative tetrads (they stop the program and light the lamp).
void showNumber(Machine& m, const int* t, int* line, int& badDigit, bool isX) {
  badDigit = 0;
  for (int i = 0; i < 16; ++i) {
    int v = t[i];
    if (v >= 0 && v <= 9) {
      line[i] = v;
      continue;
    }
    badDigit = 1;
    if (v > 14) {
      line[i] = kGlyphBlank;
    } else if (v < 0) {
      line[i] = kGlyphBlank;
      if (isX) {
        m.programMode = 0;
        badDigit = -1;
        m.overflowLamp = kLampLit;
      }
    } else {
      line[i] = (v == 11 || v == 13) ? 9 : 8;
    }
  }
  double value = readTetrads(m, t, &badDigit);
  if (isX)
    m.dbl_X = value;
  else
    m.dbl_Y = value;

  line[0] = line[13] = line[14] = line[15] = kGlyphBlank;
  const int signGlyph = t[0] == 0 ? kGlyphPositive : kGlyphNegative;
  bool mantissaZero = true;
  for (int i = 1; i <= 12; ++i)
    if (t[i] != 0 && t[i] != 15) mantissaZero = false;
  // The exponent as the reader decoded it (zero for a zero mantissa).
  const int tens = mantissaZero ? 0 : t[14];
  const int units = mantissaZero ? 0 : t[15];
  auto putExponentDigits = [&]() {
    if (tens >= 0 && tens <= 9) line[14] = tens;
    if (units >= 0 && units <= 9) line[15] = units;
  };
  if (t[13] == 0 && t[14] == 0 && t[15] == 0) {
    line[0] = signGlyph;
  } else if (t[13] == 0 && t[14] == 0 && t[15] > 0) {
    int e = units;
    if (e >= 0 && e <= 9 && t[e] >= 0 && t[e] <= 9) line[e] = t[e] + kGlyphDigitPoint;
    if (t[0] == 1) line[0] = kGlyphMinus;
  } else if (t[13] == 0 && t[14] > 0) {
    line[0] = signGlyph;
    putExponentDigits();
  } else if (t[13] == 1) {
    line[0] = signGlyph;
    line[13] = kGlyphMinus;
    putExponentDigits();
    if (!m.showMinusZero && tens == 0 && units == 0)
      line[13] = line[14] = line[15] = kGlyphBlank;
  }
}

}  // namespace

void showX(Machine& m) {
  if (m.entryActive > 0) return;
  int t[16];
  getX(m, t);
  showNumber(m, t, m.display.indicatorLine2, m.xBadDigit, true);
}

void showY(Machine& m) {
  int t[16];
  getY(m, t);
  showNumber(m, t, m.display.indicatorLine1, m.yBadDigit, false);
}

void showYX(Machine& m) {
  showY(m);
  showX(m);
}

void showYXAndPresent(Machine& m, int holdMs) {
  showYX(m);
  m.host->drawAndPresent();
  if (holdMs > 0) m.host->sleepMs(holdMs);
}

void blankLine1(Machine& m) {
  for (int& g : m.display.indicatorLine1) g = kGlyphBlank;
}

void blankLine2(Machine& m) {
  for (int& g : m.display.indicatorLine2) g = kGlyphBlank;
}
