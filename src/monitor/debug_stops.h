#pragma once
// Breakpoints and watches as the monitor shows them: the line of an
// instruction, and the text of a stop of the run loop's stop rule
// (instructions/stop_rule.h), which the monitor gives the stop set as its
// describer.
#include <string>

#include "instructions/stop_rule.h"

// The line of the instruction at address a: address, codes, mnemonic.
std::string monitorLine(const Machine& m, int a, int& length);
// The line of the instruction at PC.
std::string lineAtPC(const Machine& m);

// The text of a stop, each line ended by a line feed: "stop: breakpoint at
// ...", "stop: watch ... changed from ... to ... by ...", "stop: reached ...",
// "stop: N steps done at ...".
std::string describeStop(const Machine& m, const StopEvent& e);
