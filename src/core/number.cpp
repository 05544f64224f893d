#include "core/number.h"

#include <cmath>
#include <cstring>

#include "core/machine.h"
#include "core/memory.h"

void initDigitWeights(Machine& m) {
  static const double w[16] = {1.0,  0.1,  0.01,  0.001, 1e-4,  1e-5,  1e-6,  1e-7,
                               1e-8, 1e-9, 1e-10, 1e-11, 1e-12, 1e-13, 1e-14, 1e-15};
  std::memcpy(m.digitWeight, w, sizeof w);
}

namespace {

// 10^n or 10^-n built by repeated multiplication, as the machine does.
double exponentFactor(int n, bool negative) {
  double f = 1.0;
  for (int i = 0; i < n; ++i) f *= negative ? 0.1 : 10.0;
  return f;
}

}  // namespace

double readTetrads(Machine& m, const int* t, int* badDigit) {
  int bad = 0;
  for (int i = 0; i < 16; ++i)
    if (t[i] < 0 || t[i] > 9) bad = 1;
  if (badDigit) *badDigit = bad;
  double sign = t[0] != 0 ? -1.0 : 1.0;
  int first = 0;
  for (int i = 1; i <= 12; ++i)
    if (t[i] != 0 && t[i] != 15) {
      first = i;
      break;
    }
  if (first == 0) return 0.0;
  int n = 10 * t[14] + t[15];
  bool negative = t[13] == 1;
  double mantissa = 0.0;
  for (int i = first; i <= 12; ++i) mantissa += (t[i] == 15 ? 0 : t[i]) * m.digitWeight[i];
  if (n == 0) return sign * mantissa;
  if (n == 1) return sign * (negative ? mantissa * 0.1 : mantissa * 10.0);
  double v = sign * (mantissa * exponentFactor(n, negative));
  if (std::isnan(v)) m.overflowLamp = kLampLit;
  return v;
}

void getX(const Machine& m, int* t) {
  for (int i = 0; i < 16; ++i) t[i] = m.memA[kCellXY + i];
}
void getY(const Machine& m, int* t) {
  for (int i = 0; i < 16; ++i) t[i] = m.memB[kCellXY + i];
}
void setX(Machine& m, const int* t) {
  for (int i = 0; i < 16; ++i) m.memA[kCellXY + i] = t[i];
  mirrored(m, kCellXY, 16);
}
void setY(Machine& m, const int* t) {
  for (int i = 0; i < 16; ++i) m.memB[kCellXY + i] = t[i];
  mirrored(m, kCellXY, 16);
}

void readX(Machine& m) {
  int t[16];
  getX(m, t);
  m.dbl_X = readTetrads(m, t, &m.xBadDigit);
}

void readY(Machine& m) {
  int t[16];
  getY(m, t);
  m.dbl_Y = readTetrads(m, t, &m.yBadDigit);
}

NumberKind readNumber(Machine& m) {
  const int* t = m.numBuf;
  int sum = 0, faults = 0;
  for (int i = 1; i <= 12; ++i) {
    sum += t[i];
    if (t[i] < 0 || t[i] > 9) ++faults;
  }
  if (sum == 0) {
    m.registerValue = 0.0;
    return NumberKind::Zero;
  }
  if (t[0] != 0 && t[0] != 1) ++faults;
  if (t[13] != 0 && t[13] != 1) ++faults;
  if (t[14] < 0 || t[14] > 9) ++faults;
  if (t[15] < 0 || t[15] > 9) ++faults;
  if (faults) {
    m.invalidNumber = 1;
    return NumberKind::Invalid;
  }
  m.invalidNumber = 0;
  double sign = t[0] > 0 ? -1.0 : 1.0;
  double mantissa = 0.0;
  for (int i = 1; i <= 12; ++i) mantissa += t[i] * m.digitWeight[i];
  int n = 10 * t[14] + t[15];
  bool negative = t[13] == 1;
  if (n == 0) {
    m.registerValue = sign * mantissa;
  } else if (n == 1) {
    m.registerValue = sign * (negative ? mantissa * 0.1 : mantissa * 10.0);
  } else {
    double v = sign * mantissa * exponentFactor(n, negative);
    if (std::isnan(v)) {
      m.overflowLamp = kLampLit;
      m.notANumber = 1;
    }
    if (negative && std::fabs(v) < 1e-100) {
      std::memset(m.numBuf, 0, sizeof m.numBuf);
      v = 0.0;
    }
    m.registerValue = v;
  }
  return NumberKind::Valid;
}

int registerCellStart(const Machine& m, int n) {
  int base16 = (m.memB[kCellBD] % 8) * 4096 + m.memA[kCellBD] * 256 + m.memB[kCellBD + 1] * 16;
  int start = base16 + 16 * (n / 2);
  while (start > 32767) start -= 32768;
  return start;
}

NumberKind readNumberCell(Machine& m, int n) {
  if (n < 0 || n > 9999) {
    m.overflowLamp = kLampLit;
    m.rememberedExpSign = 0;
    return NumberKind::Invalid;
  }
  int start = registerCellStart(m, n);
  const int* row = (n % 2) ? m.memA : m.memB;
  for (int i = 0; i < 16; ++i) m.numBuf[i] = row[wrapAddress(start + i)];
  m.rememberedExpSign = m.numBuf[13];
  return readNumber(m);
}

void toMachineNumber(Machine& m, double v) {
  int* t = m.numBuf;
  if (std::isnan(v) || std::isinf(v)) {
    // No meaningful exponent: light the lamp and write the largest magnitude
    // with an exponent of 100 (tens tetrad 10), or zero for NaN.
    m.overflowLamp = kLampLit;
    std::memset(t, 0, 16 * sizeof(int));
    if (std::isinf(v)) {
      t[0] = v < 0 ? 1 : 0;
      for (int i = 1; i <= 12; ++i) t[i] = 9;
      t[14] = 10;
      t[15] = 0;
    }
    return;
  }
  if (std::fabs(v) < 1e-100) {
    std::memset(t, 0, 16 * sizeof(int));
    if (v < 0) t[0] = 1;
    return;
  }
  if (v < 0) {
    t[0] = 1;
    v = -v;
  } else {
    t[0] = 0;
  }
  if (std::fabs(v - 1.0) < 1e-99) {
    t[1] = 1;
    for (int i = 2; i <= 12; ++i) t[i] = 0;
    t[13] = 0;
    t[14] = 0;
    t[15] = 1;
    return;
  }
  static const double kLogBias = std::log10(1.00000000000001);
  auto computeK = [](double x) {
    double L = std::log10(x);
    if (std::trunc(L) < 0) L += kLogBias;
    return static_cast<int>(std::trunc(L));
  };
  int k = computeK(v);
  int E = 0;
  double scale = 1.0;
  if (v > 1.0) {
    if (k == 0) scale = 1.0;
    else if (k == 1) scale = 0.1;
    else if (k == 2) scale = 0.01;
    else {
      scale = 0.1;
      for (int i = 0; i < k - 1; ++i) scale *= 0.1;
    }
    E = k + 1;
    t[13] = 0;
  } else {
    int s = static_cast<int>(std::trunc(-k / 16.0));
    if (s > 1) {
      s = s - 1;
      double p = 1.0;
      for (int i = 0; i < s; ++i) p *= 1e16;
      v = v * p;
      k = computeK(v);
    } else {
      s = 0;
    }
    E = k - 16 * s;
    if (E < 0) {
      t[13] = 1;
    } else {
      E = 0;
      t[13] = 0;
    }
    int j = k - 1;
    if (j == 0) scale = 1.0;
    else if (j == -1) scale = 10.0;
    else if (j == -2) scale = 100.0;
    else if (j < -2) {
      scale = 10.0;
      for (int i = 0; i < -j - 1; ++i) scale *= 10.0;
    } else {
      scale = 1.0;
    }
  }
  double mm = v * scale;
  t[1] = static_cast<int>(std::trunc(mm));
  mm = (mm - t[1]) * 10;
  for (int i = 2; i <= 12; ++i) {
    t[i] = static_cast<int>(std::trunc(mm));
    mm = (mm - t[i]) * 10;
  }
  int r = static_cast<int>(std::trunc(mm + 1e-12));
  if (r > 5) {
    int i = 12;
    do {
      t[i] = t[i] + 1;
      if (t[i] > 9) t[i] = 0;
      i = i - 1;
    } while (i > 0 && t[i + 1] == 0);
    if (i == 0 && t[1] == 0) {
      t[1] = 1;
      E = E + 1;
      t[13] = E < 0 ? 1 : 0;
    }
  }
  int f = 0;
  for (int i = 1; i <= 12; ++i)
    if (t[i] != 0) {
      f = i;
      break;
    }
  if (f == 0) {
    std::memset(t, 0, 16 * sizeof(int));
    return;
  }
  if (f > 1) {
    for (int i = f; i <= 12; ++i) t[i - f + 1] = t[i];
    for (int i = 13 - f + 1; i <= 12; ++i) t[i] = 0;
    E = E - (f - 1);
    t[13] = E < 0 ? 1 : 0;
  }
  int aE = E < 0 ? -E : E;
  t[14] = aE / 10;
  t[15] = aE % 10;
  if (t[14] > 9) m.overflowLamp = kLampLit;
}

void storeX(Machine& m, double v) {
  toMachineNumber(m, v);
  setX(m, m.numBuf);
}

void storeY(Machine& m, double v) {
  toMachineNumber(m, v);
  setY(m, m.numBuf);
}
