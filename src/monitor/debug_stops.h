#pragma once
// Breakpoints and watches as the monitor shows them: the line of an
// instruction (with the label its address belongs to), and the text of a stop
// of the run loop's stop rule (instructions/stop_rule.h), which the monitor
// gives the stop set as its describer.
#include <string>

#include "disasm/label_table.h"
#include "instructions/stop_rule.h"

// The line of the instruction at address a: address (with the label it
// belongs to, when there are labels: "00013 <loop+2>"), codes, mnemonic.
std::string monitorLine(const Machine& m, int a, int& length, const LabelTable* labels = nullptr);
// The line of the instruction at PC.
std::string lineAtPC(const Machine& m, const LabelTable* labels = nullptr);

// The text of a stop, each line ended by a line feed: "stop: breakpoint at
// ...", "stop: watch ... changed from ... to ... by ..." (a range names the
// cell that changed), "stop: reached ...", "stop: N steps done at ...",
// "stop: stepped over to ..." or "stop: returned to ..." (finishing says
// which).
std::string describeStopWith(const Machine& m, const StopEvent& e, const LabelTable* labels, bool finishing);
// The same without labels (a next's return stop).
std::string describeStop(const Machine& m, const StopEvent& e);

// True when the instruction at a calls a subroutine that RTS returns from
// (JSM, JSTT, JSTF, JSR @R, TRAP); length is then its length.
bool isCallAt(const Machine& m, int a, int& length);
