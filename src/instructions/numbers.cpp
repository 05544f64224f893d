// Arithmetic and transfers between X, Y, Z, RR and the C registers.
#include <cmath>

#include "core/machine.h"
#include "core/memory.h"
#include "core/number.h"
#include "core/x_register.h"
#include "instructions/handlers.h"
#include "instructions/packed_number.h"

namespace {


// The routines below take the operation as a value. In each of them the destination is the left
// operand and X the right, so Sub is destination - X and Div is destination / X.
enum class Arith { Add, Sub, Mul, Div };

// Makes no check of its own: the callers must rule out a zero divisor first, because a nonzero
// number divided by 0.0 gives infinity, which their isnan tests would not catch.
double compute(Arith op, double a, double b) {
  switch (op) {
    case Arith::Add: return a + b;
    case Arith::Sub: return a - b;
    case Arith::Mul: return a * b;
    case Arith::Div: return a / b;
  }
  return a;
}

int* xRow(Machine& m) { return &m.memA[kCellXY]; }
int* yRow(Machine& m) { return &m.memB[kCellXY]; }

// No nonzero mantissa digit at all (the full zero test).
bool mantissaZero(const int* t) {
  // Tetrad 0 is the sign and 13..15 the exponent, so a row with a sign or an exponent but no
  // digits still counts as zero.
  for (int i = 1; i <= 12; ++i)
    if (t[i] != 0) return false;
  return true;
}

// A zero exponent keeps the minus sign that the destination's exponent had.
void retainExponentSign(int* t, int oldExpSign) {
  // The caller must save oldExpSign before overwriting the row. With an old sign of 1, a result
  // with exponent 00 ends as -00, the same value; a nonzero exponent keeps its own sign.
  if (t[14] == 0 && t[15] == 0) t[13] = oldExpSign == 1 ? 1 : 0;
}

// Copies 16 tetrads from a row of cells into another (rows may be the two planes of one block).
void copyRow(int* dst, const int* src) {
  for (int i = 0; i < 16; ++i) dst[i] = src[i];
}
void swapRows(int* a, int* b) {
  for (int i = 0; i < 16; ++i) {
    int t = a[i];
    a[i] = b[i];
    b[i] = t;
  }
}

// Y := X tetrad by tetrad; a subtraction inverts the sign.
void copyOperand(int* dst, const int* x, bool negate) {
  copyRow(dst, x);
  if (negate) dst[0] = x[0] == 0 ? 1 : 0;
}

void arithmeticIntoY(Machine& m, Arith op) {
  endEntry(m);
  readX(m);
  readY(m);
  int* x = xRow(m);
  int* y = yRow(m);
  const int oldExpSign = y[13];
  if (op == Arith::Add || op == Arith::Sub) {
    // Only the first mantissa digit decides here, so X with the digits 0 5 0 ... also leaves Y
    // unchanged.
    if (x[1] == 0) return;
    if (y[1] == 0) {
      // The tetrads are copied directly, without a conversion through double. With Y zero and X =
      // 5, ADD gives 5 and SUB gives -5.
      copyOperand(y, x, op == Arith::Sub);
      retainExponentSign(y, oldExpSign);
      mirrored(m, kCellXY, 16);
      return;
    }
  }
  if (op == Arith::Div && mantissaZero(x)) {
    m.overflowLamp = kLampLit;
    return;
  }
  const double r = compute(op, m.dbl_Y, m.dbl_X);
  // A NaN lights the lamp but the store still goes ahead; arithmeticIntoC returns without storing
  // instead.
  if (std::isnan(r)) m.overflowLamp = kLampLit;
  m.dbl_Y = r;
  copyRow(y, toMachineNumber(m, r).data());
  retainExponentSign(y, oldExpSign);
  mirrored(m, kCellXY, 16);
}

// Stores the converted result into register r with the exponent-sign rule.
void storeRegister(Machine& m, const RegisterAddress& r, double v, int oldExpSign) {
  // The row is a pointer into the machine's own memory, so mirrored is called last, when the
  // exponent sign is final too.
  const Tetrads t = toMachineNumber(m, v);
  int* row = registerPlane(m, r) + r.block;
  copyRow(row, t.data());
  retainExponentSign(row, oldExpSign);
  mirrored(m, r.block, 16);
}

// ADD/SUB/MUL/DIV X,@Y.
void arithmeticAtY(Machine& m, Arith op) {
  endEntry(m);
  readX(m);
  const int n = registerNumberFromY(m);
  // A negative number means that Y names no register: the entry has ended, but no register is
  // written.
  if (n < 0) return;
  const RegisterAddress r = registerAddress(m, n);
  // The results come back through the machine's fields: registerValue for the calculation and
  // rememberedExpSign for the store.
  readNumberCell(m, n);
  const int oldExpSign = m.rememberedExpSign;
  const double c = m.registerValue;
  if (op == Arith::Div && (m.dbl_X == 0.0 || mantissaZero(xRow(m)))) {
    m.overflowLamp = kLampLit;
    m.screenChanged = 1;
    mirrored(m, kCellXY, 16);
    return;
  }
  const double v = compute(op, c, m.dbl_X);
  if (std::isnan(v)) m.overflowLamp = kLampLit;
  storeRegister(m, r, v, oldExpSign);
}

// Group 4 instructions that read X: a number still being keyed in is
// normalised first, otherwise X is only loaded; the entry ends either way.
void loadXForRegister(Machine& m) {
  // This has to be asked before endEntry, while entryActive still tells whether X is being keyed
  // in.
  if (m.entryActive == 1)
    normalizeX(m);
  else
    readX(m);
  endEntry(m);
}

// The tetrads are read as decimal digits: B2 = 3, A2 = 7 gives 37. A tetrad above 9 carries over,
// so 10 and 2 give 102.
int operandM(const Machine& m) { return 10 * m.B2 + m.A2; }

// ADD/SUB/MUL/DIV X,C.
void arithmeticIntoC(Machine& m, Arith op) {
  loadXForRegister(m);
  const int n = operandM(m);
  const RegisterAddress r = registerAddress(m, n);
  readNumberCell(m, n);
  const int oldExpSign = m.rememberedExpSign;
  const int* x = xRow(m);
  if (op == Arith::Div && (m.dbl_X == 0.0 || mantissaZero(x))) {
    m.overflowLamp = kLampLit;
    return;
  }
  double v;
  if (op == Arith::Add || op == Arith::Sub) {
    // As in arithmeticIntoY, the first mantissa digit alone is the zero test, for X and for the
    // register; but here the replacement value goes through storeRegister and is converted like
    // any other result.
    if (x[1] == 0) return;
    // A zero register receives X itself (negated for SUB).
    if (registerPlane(m, r)[r.block + 1] == 0)
      v = op == Arith::Sub ? -m.dbl_X : m.dbl_X;
    else
      v = compute(op, m.registerValue, m.dbl_X);
  } else {
    v = compute(op, m.registerValue, m.dbl_X);
  }
  // Leaving before storeRegister keeps the register's old contents.
  if (std::isnan(v)) {
    m.overflowLamp = kLampLit;
    return;
  }
  storeRegister(m, r, v, oldExpSign);
}

// For callers that only read the register; those that write it need r.block as well, for mirrored.
int* registerRow(Machine& m, int n) {
  const RegisterAddress r = registerAddress(m, n);
  return registerPlane(m, r) + r.block;
}

}  // namespace

namespace op {

void addXY(Machine& m) { arithmeticIntoY(m, Arith::Add); }
void subXY(Machine& m) { arithmeticIntoY(m, Arith::Sub); }
void mulXY(Machine& m) { arithmeticIntoY(m, Arith::Mul); }
void divXY(Machine& m) { arithmeticIntoY(m, Arith::Div); }

void movXY(Machine& m) {
  endEntry(m);
  // Only the cells change, not dbl_Y; arithmeticIntoY calls readY before it calculates, so it sees
  // the copied number.
  copyRow(yRow(m), xRow(m));
  mirrored(m, kCellXY, 16);
}

void movYX(Machine& m) {
  endEntry(m);
  copyRow(xRow(m), yRow(m));
  mirrored(m, kCellXY, 16);
}

void swaXY(Machine& m) {
  endEntry(m);
  swapRows(xRow(m), yRow(m));
  // X and Y are the A and B planes of the same 16 cells, so one call covers both rows.
  mirrored(m, kCellXY, 16);
}

void absX(Machine& m) {
  endEntry(m);
  xRow(m)[0] = 0;
  mirrored(m, kCellXY, 16);
}

void pi(Machine& m) {
  endEntry(m);
  m.dbl_X = 3.141592653589793;
  storeX(m, m.dbl_X);
}

void addXAtY(Machine& m) { arithmeticAtY(m, Arith::Add); }
void subXAtY(Machine& m) { arithmeticAtY(m, Arith::Sub); }
void mulXAtY(Machine& m) { arithmeticAtY(m, Arith::Mul); }
void divXAtY(Machine& m) { arithmeticAtY(m, Arith::Div); }

void movXAtY(Machine& m) {
  endEntry(m);
  const int n = registerNumberFromY(m);
  if (n < 0) return;
  const RegisterAddress r = registerAddress(m, n);
  copyRow(registerPlane(m, r) + r.block, xRow(m));
  mirrored(m, r.block, 16);
}

void movAtYX(Machine& m) {
  endEntry(m);
  const int n = registerNumberFromY(m);
  if (n < 0) return;
  copyRow(xRow(m), registerRow(m, n));
  mirrored(m, kCellXY, 16);
}

void swaXAtY(Machine& m) {
  endEntry(m);
  const int n = registerNumberFromY(m);
  if (n < 0) return;
  const RegisterAddress r = registerAddress(m, n);
  swapRows(xRow(m), registerPlane(m, r) + r.block);
  // Both blocks have changed, the register's and that of X, so each needs its own call.
  mirrored(m, r.block, 16);
  mirrored(m, kCellXY, 16);
}

void movXRR(Machine& m) {
  endEntry(m);
  packNumber(m, xRow(m), kCellRR);
}

void movRRX(Machine& m) {
  endEntry(m);
  unpackNumber(m, xRow(m), kCellRR);
}

void norm(Machine& m) { normalizeX(m); }

void movYZ(Machine& m) {
  endEntry(m);
  // Z lies in the B plane like Y; the A plane of Z's cells is left alone.
  for (int i = 0; i < 16; ++i) m.memB[kCellZ + i] = m.memB[kCellXY + i];
  mirrored(m, kCellZ, 16);
}

void movZY(Machine& m) {
  endEntry(m);
  for (int i = 0; i < 16; ++i) m.memB[kCellXY + i] = m.memB[kCellZ + i];
  mirrored(m, kCellXY, 16);
}

void addXC(Machine& m) { arithmeticIntoC(m, Arith::Add); }
void subXC(Machine& m) { arithmeticIntoC(m, Arith::Sub); }
void mulXC(Machine& m) { arithmeticIntoC(m, Arith::Mul); }
void divXC(Machine& m) { arithmeticIntoC(m, Arith::Div); }

void movXC(Machine& m) {
  // A number still being keyed in reaches the register normalised, whereas movXAtY only ends the
  // entry and copies the tetrads as they stand.
  loadXForRegister(m);
  const RegisterAddress r = registerAddress(m, operandM(m));
  copyRow(registerPlane(m, r) + r.block, xRow(m));
  mirrored(m, r.block, 16);
}

void movCX(Machine& m) {
  endEntry(m);
  copyRow(xRow(m), registerRow(m, operandM(m)));
  mirrored(m, kCellXY, 16);
  // Brings dbl_X into line with the cells just copied.
  readX(m);
}

void swaXC(Machine& m) {
  loadXForRegister(m);
  const RegisterAddress r = registerAddress(m, operandM(m));
  swapRows(xRow(m), registerPlane(m, r) + r.block);
  mirrored(m, r.block, 16);
  mirrored(m, kCellXY, 16);
  // X now holds the register's former number, so the dbl_X loaded before the swap is out of date.
  readX(m);
}

void movYC(Machine& m) {
  endEntry(m);
  const RegisterAddress r = registerAddress(m, operandM(m));
  // Number entry builds X only, so Y is copied without the normalising step that movXC needs.
  copyRow(registerPlane(m, r) + r.block, yRow(m));
  mirrored(m, r.block, 16);
}

void movCY(Machine& m) {
  endEntry(m);
  copyRow(yRow(m), registerRow(m, operandM(m)));
  mirrored(m, kCellXY, 16);
  // Reloads dbl_Y from the new cells, as movCX does for X.
  readY(m);
}

}  // namespace op
