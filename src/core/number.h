#pragma once
// The machine's decimal number: 16 tetrads t0..t15, one per cell (X in the
// low tetrads of 32752..32767, Y in the high ones, Z and the C registers in
// blocks of 16 cells), converted to and from doubles.
//
//   t0    t1 t2 ... t12        t13        t14 t15
//   +---++----+----+---+----++----------++----+----+
//   | s || d1 | d2 |...| d12|| exp sign || e1 | e0 |   value = (-1)^s 0.d1...d12 * 10^(+-e1e0)
//   +---++----+----+---+----++----------++----+----+
//   sign   twelve mantissa     0 +, 1 -    exponent,
//   0 / 1  digits (15 blank)               two digits
#include <array>
#include <string>

struct Machine;

enum class NumberKind { Zero, Valid, Invalid };

// A number's 16 tetrads t0..t15.
using Tetrads = std::array<int, 16>;

void initDigitWeights(Machine& m);

// Tolerant readers of X (memA of 32752..32767) and Y (memB) into dbl_X / dbl_Y.
void readX(Machine& m);
void readY(Machine& m);
// Tolerant reading of 16 tetrads (for other tetrad rows, such as Z).
double readTetrads(Machine& m, const int* t, int* badDigit);

// Strict reading of a register's tetrads into registerValue (which keeps its
// old value when the tetrads are not a number).
NumberKind readNumber(Machine& m, const Tetrads& t);
// Reads register Cn (0..9999) strictly.
NumberKind readNumberCell(Machine& m, int n);
// First cell of the 16-cell block of register Cn (even n: memB, odd n: memA).
int registerCellStart(const Machine& m, int n);

// Double -> 16 tetrads with the machine's rounding rule (the lamp lights when
// the exponent does not fit).
Tetrads toMachineNumber(Machine& m, double v);

// Tetrad rows of X, Y and Z.
void getX(const Machine& m, int* t);
void getY(const Machine& m, int* t);
void setX(Machine& m, const int* t);  // writes X and mirrors it
void setY(Machine& m, const int* t);  // writes Y and mirrors it
// Convert and store in X or Y (toMachineNumber then setX / setY).
void storeX(Machine& m, double v);
void storeY(Machine& m, double v);

// A tetrad row as text: sign, the twelve digits, exponent sign and exponent,
// tetrads above 9 as A..F ("0 500000000000 0 01" is 5).
std::string tetradRowText(const int* t);
