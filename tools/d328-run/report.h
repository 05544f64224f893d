#pragma once
// The headless runner's output: the screen text and the --report lines.
#include <string>

struct Machine;

// The --report lines (pc, x, y, indicator lines, lamps, tape).
std::string machineReport(const Machine& m);
// The terminal's 24 visible rows, trailing empty rows removed.
std::string screenText(const Machine& m);
