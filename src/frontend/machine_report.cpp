// The headless runner's output: the terminal's visible rows and the --report
// lines (PC, X, Y, indicator lines, lamps, tape).
#include "frontend/front_end.h"

#include <vector>

#include "core/machine.h"
#include "core/number.h"
#include "core/text.h"
#include "devices/terminal/terminal_text.h"

namespace {

// The line must hold at least 16 numbers; commas stand only between them.
std::string glyphList(const int* line) {
  std::string s;
  for (int i = 0; i < 16; ++i) {
    if (i) s += ',';
    s += std::to_string(line[i]);
  }
  return s;
}

// Only kLampLit counts as lit; any other lamp value is reported as 0.
int lit(int lamp) { return lamp == kLampLit ? 1 : 0; }

}  // namespace

// Reads the machine without changing it. Each line is a name, '=' and the value, or several such
// pairs separated by blanks.
std::string machineReport(const Machine& m) {
  int x[16], y[16];
  getX(m, x);
  getY(m, y);
  std::string r;
  // The cast makes the step counter fit %llu whatever its own integer type is.
  r += format("pc=%d mode=%d running=%d steps=%llu\n", m.PC, m.programMode, m.machineRunning,
              static_cast<unsigned long long>(m.instructionsExecuted));
  r += "x=" + tetradRowText(x) + "\n";
  r += "y=" + tetradRowText(y) + "\n";
  r += "line1=" + glyphList(m.display.indicatorLine1) + "\n";
  r += "line2=" + glyphList(m.display.indicatorLine2) + "\n";
  r += format("lamps=tape:%d op:%d wait:%d\n", lit(m.tapeLamp), lit(m.overflowLamp), lit(m.waitLamp));
  r += format("tape=%d dwC=%lld\n", m.tape.openedFileIn ? 1 : 0, static_cast<long long>(m.tape.dwC));
  return r;
}

// Empty rows at the bottom are dropped, those between filled rows stay as blank lines, and an
// empty screen gives an empty string.
std::string screenText(const Machine& m) {
  std::vector<std::string> rows;
  for (int r = 0; r < 24; ++r) rows.push_back(terminalRowUtf8(m, r));
  while (!rows.empty() && rows.back().empty()) rows.pop_back();
  std::string s;
  for (const auto& row : rows) s += row + "\n";
  return s;
}
