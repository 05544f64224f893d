#pragma once
// Helpers for instruction tests: execute one instruction through the
// dispatcher, and read or write X, Y and registers in the report's tetrad form
// "t0 t1..t12 t13 t14t15" (e.g. "0 500000000000 0 01"; tetrads above 9 as A..F).
#include <string>

#include "core/machine.h"
#include "core/number.h"
#include "instructions/dispatch.h"
#include "instructions/opcodes.h"
#include "test_support.h"

inline void exec(Machine& m, int B1, int A1, int B2 = 0, int A2 = 0) {
  m.B1 = B1;
  m.A1 = A1;
  m.B2 = B2;
  m.A2 = A2;
  m.twoByte = isTwoByte(B1) ? 1 : 0;
  m.jumpTaken = 0;
  dispatch(m);
}

// Parses "s dddddddddddd e xx" into 16 tetrads.
inline void parseTetrads(const std::string& s, int* t) {
  int i = 0;
  for (char c : s) {
    if (c == ' ') continue;
    if (i >= 16) break;
    t[i++] = (c >= '0' && c <= '9') ? c - '0' : c - 'A' + 10;
  }
}

inline std::string formatTetrads(const int* t) { return tetradRowText(t); }

// Rows of cells: plane 0 = memB (high), 1 = memA (low).
inline void putRow(Machine& m, int cell, bool low, const std::string& s) {
  int t[16];
  parseTetrads(s, t);
  for (int i = 0; i < 16; ++i) (low ? m.memA : m.memB)[cell + i] = t[i];
}
inline std::string row(const Machine& m, int cell, bool low) {
  int t[16];
  for (int i = 0; i < 16; ++i) t[i] = (low ? m.memA : m.memB)[cell + i];
  return formatTetrads(t);
}

inline void putX(Machine& m, const std::string& s) { putRow(m, kCellXY, true, s); }
inline void putY(Machine& m, const std::string& s) { putRow(m, kCellXY, false, s); }
inline std::string xs(const Machine& m) { return row(m, kCellXY, true); }
inline std::string ys(const Machine& m) { return row(m, kCellXY, false); }

// Registers with the reset's BD (1024): Cn at 1024 + 16 * (n div 2).
inline int regCell(int n) { return 1024 + 16 * (n / 2); }
inline void putC(Machine& m, int n, const std::string& s) { putRow(m, regCell(n), n % 2, s); }
inline std::string cs(const Machine& m, int n) { return row(m, regCell(n), n % 2); }

// Common numbers.
inline const char* kZero = "0 000000000000 0 00";
