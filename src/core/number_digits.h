#pragma once
// The two steps of the conversion of a double into the machine's digits that
// decide its result bit for bit: the decimal exponent (log10 truncated, with
// the machine's small bias below 1) and the digits of the mantissa, each
// digit the integer part of the value, the rest times ten as a double gives
// it. Each has a fast road and the plain one; they agree on every value
// (the tests compare them).

// The exponent: log10(x) truncated toward zero, a bias of log10(1 + 1e-14)
// added below 1 first (x > 0, finite).
int decimalExponent(double x);
int decimalExponentByLog(double x);

// Twelve digits of mm (>= 0): digit[i] = int(mm), mm = (mm - digit[i]) * 10
// in doubles, for i = 0..11. Returns the value that follows the twelfth.
double mantissaDigits(double mm, int* digit);
double mantissaDigitsByDoubles(double mm, int* digit);
