#pragma once
// The condition of a breakpoint or a watch: two expressions in the
// assembler's syntax compared by = (==), <> (!=), <, <=, > or >=, or one
// expression that holds when it is not zero. Names are the registers (R0-R15,
// S0-S15, T0-T15 and PC, SP, BP, BD as the registers command shows them; X and
// Y by the integer part of their value), the program's labels and $ for PC;
// [EXPR] is the byte in the cell EXPR (0..255).
#include <string>

struct Machine;
class LabelTable;

struct Condition {
  std::string text;  // as given, for show breaks
  std::string left, right;
  enum Relation { NotZero, Equal, NotEqual, Less, LessOrEqual, Greater, GreaterOrEqual } relation = NotZero;
};

// Reads a condition and evaluates it once on the machine as it stands, so
// that a name it does not know is refused now; false with why.
bool readCondition(const std::string& text, Machine& m, const LabelTable& labels, Condition& c, std::string& why);
// True when the condition holds on the machine as it stands now (an
// expression that no longer evaluates, a cell out of memory, holds: the stop
// then shows the machine to the user).
bool conditionHolds(const Condition& c, Machine& m, const LabelTable& labels);
