#pragma once
// The machine's decimal number: 16 tetrads t0..t15 (sign, twelve digits,
// exponent sign, two exponent digits), converted to and from doubles.
struct Machine;

enum class NumberKind { Zero, Valid, Invalid };

void initDigitWeights(Machine& m);

// Tolerant readers of X (memA of 32752..32767) and Y (memB) into dbl_X / dbl_Y.
void readX(Machine& m);
void readY(Machine& m);
// Tolerant reading of 16 tetrads (for other tetrad rows, such as Z).
double readTetrads(Machine& m, const int* t, int* badDigit);

// Strict reader of the conversion buffer numBuf into registerValue.
NumberKind readNumber(Machine& m);
// Loads register Cn (0..9999) into numBuf and reads it strictly.
NumberKind readNumberCell(Machine& m, int n);
// First cell of the 16-cell block of register Cn (even n: memB, odd n: memA).
int registerCellStart(const Machine& m, int n);

// Double -> 16 tetrads in numBuf, with the machine's rounding rule.
void toMachineNumber(Machine& m, double v);

// Tetrad rows of X, Y and Z.
void getX(const Machine& m, int* t);
void getY(const Machine& m, int* t);
void setX(Machine& m, const int* t);  // writes X and mirrors it
void setY(Machine& m, const int* t);  // writes Y and mirrors it
// Convert and store in X or Y (toMachineNumber then setX / setY).
void storeX(Machine& m, double v);
void storeY(Machine& m, double v);
