// Operations on X shared by many instruction families: ending a number
// entry, normalising X and addressing the C registers through BD.
#include "core/x_register.h"

#include <cmath>

#include "core/machine.h"
#include "core/memory.h"
#include "core/number.h"

bool normalizeX(Machine& m) {
  endEntry(m);
  m.xBadDigit = 0;
  int* x = &m.memA[kCellXY];
  for (int i = 0; i < 16; ++i) {
    if (x[i] < 0) {
      m.xBadDigit = -1;
      m.overflowLamp = kLampLit;
      m.programMode = 0;
      return false;
    }
    if (x[i] > 9) m.xBadDigit = 1;
  }
  int first = 0;
  for (int i = 1; i <= 12; ++i)
    if (x[i] != 0) {
      first = i;
      break;
    }
  if (first == 0) {
    x[14] = x[15] = 0;
    m.dbl_X = 0.0;
    mirrored(m, kCellXY, 16);
    return true;
  }
  int k = first - 1;
  if (k >= 1) {
    int e = 10 * x[14] + x[15];
    if (x[13] == 1) e = -e;
    for (int i = 1; i <= 12 - k; ++i) x[i] = x[i + k];
    for (int i = 13 - k; i <= 12; ++i) x[i] = 0;
    e -= k;
    x[13] = e < 0 ? 1 : 0;
    x[14] = std::abs(e) / 10;
    x[15] = std::abs(e) % 10;
  }
  if (x[14] > 9) {
    m.overflowLamp = kLampLit;
    m.screenChanged = 1;
  }
  readX(m);
  if (std::isnan(m.dbl_X)) m.overflowLamp = kLampLit;
  mirrored(m, kCellXY, 16);
  return true;
}

RegisterAddress registerAddress(const Machine& m, int n) {
  // The base is a multiple of 16, so a block never runs past cell 32767.
  return {registerCellStart(m, n), (n % 2) != 0};
}

int* registerPlane(Machine& m, const RegisterAddress& r) { return r.low ? m.memA : m.memB; }

int registerNumberFromY(Machine& m) {
  readY(m);
  // The 1e-12 makes 2.9999999999999 select register 3; truncation is toward zero.
  const double v = std::trunc(m.dbl_Y + 1e-12);
  if (!(v >= 0.0 && v <= 9999.0)) {
    m.overflowLamp = kLampLit;
    return -1;
  }
  return static_cast<int>(v);
}
