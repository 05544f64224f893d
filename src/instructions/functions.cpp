// Functions of X: INT, logarithms, powers, roots, trigonometric and hyperbolic
// functions, the coordinate conversions CAP and POC, RES and two constants.
#include <cmath>

#include "core/machine.h"
#include "core/memory.h"
#include "core/notice.h"
#include "core/number.h"
#include "core/text.h"
#include "core/x_register.h"
#include "instructions/entry.h"
#include "instructions/handlers.h"

namespace {

constexpr double kPi = 3.141592653589793;

int* xRow(Machine& m) { return &m.memA[kCellXY]; }

// Every function starts by normalising X (which ends a number entry and loads
// dbl_X). A negative tetrad in X has stopped the run: the function does nothing.
bool begin(Machine& m) { return normalizeX(m); }

bool xIsZero(Machine& m) {
  if (m.dbl_X == 0.0) return true;
  const int* x = xRow(m);
  for (int i = 1; i <= 12; ++i)
    if (x[i] != 0) return false;
  return true;
}

bool xIsNegative(Machine& m) { return xRow(m)[0] != 0; }

void result(Machine& m, double r) {
  m.dbl_X = r;
  storeX(m, r);
  m.entryActive = 0;
}

// A domain failure lights the lamp and leaves X as normalised.
void fail(Machine& m, bool redraw) {
  m.overflowLamp = kLampLit;
  if (redraw) m.screenChanged = 1;
}

// X := 1 exactly (the zero argument of EXT and EXP).
void exactOne(Machine& m) {
  int t[16] = {0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1};
  setX(m, t);
  m.dbl_X = 1.0;
  m.entryActive = 0;
}

using Fn = double (*)(double);

// Functions whose zero argument leaves X as it is.
void unlessZero(Machine& m, Fn f) {
  if (!begin(m) || xIsZero(m)) return;
  result(m, f(m.dbl_X));
}

void plain(Machine& m, Fn f) {
  if (!begin(m)) return;
  result(m, f(m.dbl_X));
}

}  // namespace

namespace op {

void intX(Machine& m) {
  if (!begin(m)) return;
  int* x = xRow(m);
  const int e = 10 * x[14] + x[15];
  if (x[13] == 1 || e == 0) {
    for (int i = 1; i < 16; ++i) x[i] = 0;  // the sign stays
    m.dbl_X = 0.0;
  } else {
    const int k = e < 12 ? e : 12;
    for (int i = k + 1; i <= 12; ++i) x[i] = 0;
    // dbl_X is what the machine reads from the new cells (the same double as
    // a later load of X gives), so that RES after INT leaves exactly 0. A
    // value that is not a number lights the overflow lamp there.
    m.dbl_X = readTetrads(m, x, nullptr);
  }
  m.entryActive = 0;
  mirrored(m, kCellXY, 16);
}

void lgt(Machine& m) {
  if (!begin(m)) return;
  if (xIsNegative(m) || xIsZero(m)) return fail(m, true);
  result(m, std::log10(m.dbl_X));
}

void log(Machine& m) {
  if (!begin(m)) return;
  if (xIsNegative(m) || xIsZero(m)) return fail(m, true);
  result(m, std::log(m.dbl_X));
}

void sqr(Machine& m) {
  if (!begin(m) || xIsZero(m)) return;
  if (xIsNegative(m)) return fail(m, true);
  result(m, std::sqrt(m.dbl_X));
}

void ext(Machine& m) {
  if (!begin(m)) return;
  if (xIsZero(m)) return exactOne(m);
  const double x = m.dbl_X;
  if (std::fabs(x) > 98.9999999999) return fail(m, true);
  // Large powers are built in steps of 10^16.
  const double s = x < 0 ? -1.0 : 1.0;
  const int k = static_cast<int>(std::trunc(std::fabs(x) / 16.0));
  if (k == 0) return result(m, std::pow(10.0, x));
  const double f = std::pow(10.0, 16.0 * s);
  double r = std::pow(10.0, x - 16.0 * k * s);
  for (int i = 0; i < k; ++i) r *= f;
  result(m, r);
}

void exp(Machine& m) {
  if (!begin(m)) return;
  if (xIsZero(m)) return exactOne(m);
  if (std::fabs(m.dbl_X) > 227.955924206) return fail(m, false);
  result(m, std::exp(m.dbl_X));
}

void inv(Machine& m) {
  if (!begin(m)) return;
  if (xIsZero(m)) return fail(m, true);
  result(m, 1.0 / m.dbl_X);
}

void qrt(Machine& m) {
  if (!begin(m) || xIsZero(m)) return;
  result(m, m.dbl_X * m.dbl_X);
}

void rad(Machine& m) {
  if (!begin(m)) return;
  result(m, (m.dbl_X * kPi) / 180.0);
}

void deg(Machine& m) {
  if (!begin(m)) return;
  result(m, (m.dbl_X * 180.0) / kPi);
}

void sin(Machine& m) { plain(m, [](double x) { return std::sin(x); }); }
void cos(Machine& m) { plain(m, [](double x) { return std::cos(x); }); }
void tan(Machine& m) { plain(m, [](double x) { return std::tan(x); }); }
void atn(Machine& m) { plain(m, [](double x) { return std::atan(x); }); }
void hcs(Machine& m) { plain(m, [](double x) { return std::cosh(x); }); }
void hsn(Machine& m) { unlessZero(m, [](double x) { return std::sinh(x); }); }
void htn(Machine& m) { unlessZero(m, [](double x) { return std::tanh(x); }); }

void ahs(Machine& m) {
  unlessZero(m, [](double x) {
    const double s = x < 0 ? -1.0 : 1.0;
    return s * std::log(std::fabs(x) + std::sqrt(x * x + 1.0));
  });
}

void asn(Machine& m) {
  if (!begin(m)) return;
  if (std::fabs(m.dbl_X) > 1.0) return fail(m, false);
  result(m, std::asin(m.dbl_X));
}

void acs(Machine& m) {
  if (!begin(m)) return;
  if (std::fabs(m.dbl_X) > 1.0) return fail(m, false);
  result(m, std::acos(m.dbl_X));
}

void ahc(Machine& m) {
  if (!begin(m)) return;
  const double x = m.dbl_X;
  if (x < 1.0) return fail(m, false);
  result(m, std::log(x + std::sqrt(x * x - 1.0)));
}

void aht(Machine& m) {
  if (!begin(m)) return;
  const double x = m.dbl_X;
  if (std::fabs(x) >= 1.0) return fail(m, false);
  result(m, std::log(std::sqrt((1.0 + x) / (1.0 - x))));
}

void cap(Machine& m) {
  if (!begin(m)) return;
  readY(m);
  const double x = m.dbl_X, y = m.dbl_Y;
  double a, r;
  if (xIsZero(m)) {
    if (y == 0.0) return;
    a = y > 0 ? kPi / 2 : -kPi / 2;
    r = std::fabs(y);
  } else {
    r = std::sqrt(y * y + x * x);
    a = std::atan(y / x);
    if (y > 0 && x < 0) a += kPi;
    if (y < 0 && x < 0) a -= kPi;
  }
  m.dbl_X = a;
  m.dbl_Y = r;
  storeX(m, a);
  storeY(m, r);
  m.entryActive = 0;
}

void poc(Machine& m) {
  if (!begin(m)) return;
  readY(m);
  const double a = m.dbl_X, r = m.dbl_Y;
  m.dbl_Y = r * std::sin(a);
  m.dbl_X = r * std::cos(a);
  storeY(m, m.dbl_Y);
  storeX(m, m.dbl_X);
  m.entryActive = 0;
}

void res(Machine& m) {
  notice(m, m.detectRare, "Command RES detected. Show again?", [&] {
    return format("PC = %d ,  code B1A1 = %d  B2A2 = %d  Not Ready, sorry ...   Show again?", m.PC, B1A1(m), B2A2(m));
  });
  m.ins.exponentEntry = 0;
  // The value the cells hold, read as the machine reads every number (INT
  // and a load of X give the same double, so RES after them gives 0).
  const double v = readTetrads(m, xRow(m), nullptr);
  m.dbl_X -= v;
  storeX(m, m.dbl_X);
}

void spcmd(Machine& m) {
  m.entryActive = 0;
  m.ins.entryDigits = 0;
  m.ins.entryPoint = -1;
  m.dbl_X = m.A2 == 14 ? 180.0 / kPi : kPi / 180.0;
  storeX(m, m.dbl_X);
}

}  // namespace op
