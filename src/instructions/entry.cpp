// Number entry: DIG, POINT, E, NEG X and CLR X build X in place while it is
// keyed in, and show it on indicator line 2; ADD/SUB #n,E shift X's exponent.
#include "instructions/entry.h"

#include "core/indicator.h"
#include "core/machine.h"
#include "core/memory.h"
#include "core/number.h"
#include "core/x_register.h"
#include "instructions/handlers.h"

void resetNumberEntry(Machine& m) {
  m.ins.entryDigits = 0;
  m.ins.entryPoint = -1;
  m.ins.exponentEntry = 0;
}

namespace {

constexpr int kCellExpSign = kCellXY + 13;

int* xRow(Machine& m) { return &m.memA[kCellXY]; }
int* line2(Machine& m) { return m.display.indicatorLine2; }

int exponentOf(const int* x) {
  const int e = 10 * x[14] + x[15];
  return x[13] >= 1 ? -e : e;
}

// Writes e into X's exponent tetrads; outside -99..99 the lamp is lit and the
// tetrads keep what they held.
bool writeExponent(Machine& m, int e) {
  if (e <= -100 || e >= 100) {
    m.overflowLamp = kLampLit;
    m.screenChanged = 1;
    return false;
  }
  int* x = xRow(m);
  const int a = e < 0 ? -e : e;
  x[13] = e < 0 ? 1 : 0;
  x[14] = a / 10;
  x[15] = a % 10;
  mirrored(m, kCellExpSign, 3);
  return true;
}

// Line 2 positions 13..15 show the exponent just written.
void showExponent(Machine& m) {
  const int* x = xRow(m);
  int* g = line2(m);
  g[13] = x[13] == 1 ? kGlyphMinus : kGlyphBlank;
  g[14] = x[14];
  g[15] = x[15];
}

int digitGlyph(int t) { return t >= 0 && t <= 9 ? t : kGlyphBlank; }

void clearX(Machine& m) {
  int* x = xRow(m);
  for (int i = 0; i < 16; ++i) x[i] = 0;
  for (int i = 0; i < 16; ++i) line2(m)[i] = kGlyphBlank;
  resetNumberEntry(m);
  m.dbl_X = 0.0;
  m.entryActive = 1;
  mirrored(m, kCellXY, 16);
}

// An entry that holds only a sign so far (as after NEG X): the digits and the
// exponent start from zero, the sign stays.
void clearAfterSign(Machine& m) {
  if (m.ins.entryDigits == 0 && m.ins.entryPoint == -1 && m.entryActive == 1) {
    int* x = xRow(m);
    for (int i = 1; i < 16; ++i) x[i] = 0;
    for (int i = 1; i < 16; ++i) line2(m)[i] = kGlyphBlank;
    m.ins.exponentEntry = 0;
  }
}

void exponentDigit(Machine& m, int d) {
  int* x = xRow(m);
  int* g = line2(m);
  const int tens = x[15];
  const int units = d;
  int e = 10 * tens + units;
  if (x[13] == 1) e = -e;
  if (m.showMinusZero == 0 && e == 0 && d == 0) {
    g[14] = g[15] = kGlyphBlank;
  } else {
    g[14] = digitGlyph(tens);
    g[15] = units;
  }
  x[13] = e < 0 ? 1 : 0;
  g[13] = e < 0 ? kGlyphMinus : kGlyphBlank;
  x[14] = tens;
  x[15] = units;
  mirrored(m, kCellExpSign, 3);
}

void shiftExponent(Machine& m, int by) {
  endEntry(m);
  if (writeExponent(m, exponentOf(xRow(m)) + by)) showExponent(m);
}

int immediateCount(const Machine& m) { return m.A2 == 0 ? 10 : m.A2; }

}  // namespace

namespace op {

void clrX(Machine& m) { clearX(m); }

void dig(Machine& m) {
  const int d = m.A1;
  int* x = xRow(m);
  int* g = line2(m);
  InstructionState& s = m.ins;
  // A leading zero: X becomes 0 and no entry starts.
  if (s.entryDigits == 0 && s.entryPoint == -1 && d == 0) {
    for (int i = 0; i < 16; ++i) x[i] = 0;
    g[0] = kGlyphPositive;
    for (int i = 1; i <= 12; ++i) g[i] = 0;
    g[13] = g[14] = g[15] = kGlyphBlank;
    m.dbl_X = 0.0;
    resetNumberEntry(m);
    m.entryActive = 0;
    mirrored(m, kCellXY, 16);
    return;
  }
  if (m.entryActive == 0) clearX(m);
  clearAfterSign(m);
  // Zeros right after a leading point only lower the exponent.
  if (s.entryDigits == 0 && s.entryPoint == 0 && d == 0) {
    if (writeExponent(m, exponentOf(x) - 1)) {
      showExponent(m);
      m.entryActive = 1;
    }
    return;
  }
  if (s.exponentEntry == 0 || s.entryDigits <= 12) {
    if (s.entryDigits < 12) {  // a thirteenth digit is ignored
      ++s.entryDigits;
      x[s.entryDigits] = d;
      g[s.entryDigits] = d;
      mirrored(m, kCellXY + s.entryDigits, 1);
      if (s.entryPoint == -1 && writeExponent(m, exponentOf(x) + 1)) {
        g[0] = x[0] == 1 ? kGlyphMinus : kGlyphBlank;
        m.entryActive = 1;
      }
    }
    return;
  }
  exponentDigit(m, d);
}

void point(Machine& m) {
  InstructionState& s = m.ins;
  if (s.entryPoint >= 0) return;  // only the first point counts
  if (m.entryActive == 0) clearX(m);
  clearAfterSign(m);
  int* x = xRow(m);
  int* g = line2(m);
  s.exponentEntry = 0;
  s.entryPoint = s.entryDigits;
  x[14] = s.entryDigits / 10;
  x[15] = s.entryDigits % 10;
  mirrored(m, kCellXY + 14, 2);
  if (s.entryDigits == 0) {
    g[0] = x[0] == 0 ? kGlyphPositive : kGlyphNegative;
  } else {
    const int last = x[s.entryDigits];
    g[s.entryDigits] = last >= 0 && last <= 9 ? last + kGlyphDigitPoint : kGlyphBlank;
    if (x[0] == 1) g[0] = kGlyphMinus;
  }
  m.entryActive = 1;
}

void enterE(Machine& m) {
  int* x = xRow(m);
  int* g = line2(m);
  x[13] = x[14] = x[15] = 0;
  mirrored(m, kCellExpSign, 3);
  for (int i = 1; i <= 12; ++i) g[i] = digitGlyph(x[i]);
  g[0] = x[0] == 0 ? kGlyphPositive : kGlyphNegative;
  g[13] = kGlyphBlank;
  g[14] = g[15] = 0;
  m.ins.entryDigits = 15;
  m.ins.entryPoint = 0;
  m.ins.exponentEntry = 1;
  m.entryActive = 1;
}

void negX(Machine& m) {
  int* x = xRow(m);
  int* g = line2(m);
  if (m.ins.exponentEntry == 0) {
    x[0] = x[0] == 0 ? 1 : 0;
    const bool signShown = g[0] == kGlyphPositive || g[0] == kGlyphNegative;
    if (signShown)
      g[0] = x[0] == 0 ? kGlyphPositive : kGlyphNegative;
    else
      g[0] = x[0] == 0 ? kGlyphBlank : kGlyphMinus;
    mirrored(m, kCellXY, 1);
  } else {
    g[13] = x[13] != 0 ? kGlyphBlank : kGlyphMinus;
    x[13] = x[13] == 0 ? 1 : 0;
    mirrored(m, kCellExpSign, 1);
  }
  readX(m);
  m.entryActive = 1;
}

void addImmE(Machine& m) { shiftExponent(m, immediateCount(m)); }

void subImmE(Machine& m) {
  shiftExponent(m, -immediateCount(m));
  // SUB #10,E lets the next digit start a number that keeps X's sign.
  if (m.A2 == 0) m.entryActive = 1;
}

}  // namespace op
