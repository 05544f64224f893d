/*
 * Turns the state of a machine into text without changing it. machineReport copies sixteen cells
 * each from memA and memB, prints them as tetrads and adds counters, indicator codes, lamps and
 * tape state. screenText stands apart from it and joins the terminal rows, giving an empty string
 * for a blank screen.
 */
#include "d328-run/report.h"

#include <vector>

#include "core/machine.h"
#include "core/text.h"
#include "devices/terminal/terminal_text.h"

namespace {

char tetradChar(int v) {
  if (v >= 0 && v <= 9) return static_cast<char>('0' + v);
  if (v >= 10 && v <= 15) return static_cast<char>('A' + v - 10);
  return '?';
}

// Takes sixteen values and groups them 1, 12, 1 and 2: a row holding 0 to 15 prints as "0
// 123456789ABC D EF".
std::string numberTetrads(const int* row) {
  std::string s;
  s += tetradChar(row[0]);
  s += ' ';
  for (int i = 1; i <= 12; ++i) s += tetradChar(row[i]);
  s += ' ';
  s += tetradChar(row[13]);
  s += ' ';
  s += tetradChar(row[14]);
  s += tetradChar(row[15]);
  return s;
}

std::string glyphList(const int* line) {
  std::string s;
  for (int i = 0; i < 16; ++i) {
    if (i) s += ',';
    s += std::to_string(line[i]);
  }
  return s;
}

int lit(int lamp) { return lamp == kLampLit ? 1 : 0; }

}  // namespace

std::string machineReport(const Machine& m) {
  int x[16], y[16];
  for (int i = 0; i < 16; ++i) {
    // Both rows sit at the same offset, one in each memory.
    x[i] = m.memA[kCellXY + i];
    y[i] = m.memB[kCellXY + i];
  }
  std::string r;
  r += format("pc=%d mode=%d running=%d steps=%llu\n", m.PC, m.programMode, m.machineRunning,
              static_cast<unsigned long long>(m.instructionsExecuted));
  r += "x=" + numberTetrads(x) + "\n";
  r += "y=" + numberTetrads(y) + "\n";
  r += "line1=" + glyphList(m.display.indicatorLine1) + "\n";
  r += "line2=" + glyphList(m.display.indicatorLine2) + "\n";
  r += format("lamps=tape:%d op:%d wait:%d\n", lit(m.tapeLamp), lit(m.overflowLamp), lit(m.waitLamp));
  r += format("tape=%d dwC=%d\n", m.tape.openedFileIn ? 1 : 0, m.tape.dwC);
  return r;
}

std::string screenText(const Machine& m) {
  std::vector<std::string> rows;
  // All rows are collected first, since only the empty ones at the end are dropped; those between
  // filled rows stay.
  for (int r = 0; r < 24; ++r) rows.push_back(terminalRowUtf8(m, r));
  while (!rows.empty() && rows.back().empty()) rows.pop_back();
  std::string s;
  for (const auto& row : rows) s += row + "\n";
  return s;
}
