#pragma once
// Operand expressions: numbers (decimal, 0x41, $41, 41h, 0b101), character
// constants ('A'), names, $ for the current address, + - * / with the usual
// precedence, parentheses, unary minus, and a leading < or > that takes the
// low or the high byte of what follows.
#include <functional>
#include <string>

#include "asm/source_line.h"

// What a name stands for: false with a message when it is not defined (or
// cannot be used here).
using NameLookup = std::function<bool(const std::string& name, long& value, std::string& why)>;

struct ExprContext {
  int address = 0;  // the value of $
  NameLookup lookup;
};

// Values are kept within this magnitude; beyond it an expression is refused.
constexpr long kMaxExpressionValue = 1L << 30;

// The value of the expression in t; false with the error (column set, line 0).
bool evaluate(const Token& t, const ExprContext& context, long& value, AsmError& error);

// A number as written in the source: decimal, 0x or $ hexadecimal, hexadecimal
// with an h suffix (starting with a digit), 0b binary. False when the whole
// text is not one.
bool readNumber(const std::string& text, long& value);

// The end of an operand written from s[from] on: the first character at
// parenthesis depth 0 that is `stop` (a blank stands for any blank), outside
// character constants; s.size() when there is none.
size_t operandEnd(const std::string& s, size_t from, char stop);

// True when the text is a name (letters, digits, _, not starting with a
// digit), optionally with a leading dot (a local label).
bool isSymbolName(const std::string& text);
