#pragma once
// Reading one instruction: which operand forms a statement fits, and the
// code that prints the operands given.
#include <cstdint>
#include <vector>

#include "asm/operand_forms.h"
#include "asm/source_line.h"

// A statement that fits a form: the form's index and the token in each slot
// (an empty text where the source left out a target that the address fixes).
struct FormMatch {
  int form = -1;
  std::vector<Token> tokens;
};

// Every form the statement fits, lowest code first. Literal text is compared
// without regard to case; blanks may follow a comma or stand before one.
std::vector<FormMatch> matchForms(const Token& statement);

// The value read for a slot. For a pair of tetrads either the byte value
// (low < 0) or, when written as four digits, the two tetrads.
struct SlotValue {
  bool given = false;
  int value = 0;
  int low = -1;
  int column = 0;
};

struct Encoded {
  bool ok = false;
  uint16_t code = 0;   // 256 * first byte + second byte
  AsmError error;      // line left 0; filled in by the caller
  int relevance = 0;   // among failures of several forms, the highest is reported
};

// The code of the form that prints these values at this address. Where
// several do, the lowest whose second byte's low tetrad is a decimal digit.
// `word` names the instruction in messages.
Encoded encodeForm(const OperandForm& form, const std::vector<SlotValue>& values, int address,
                   const std::string& word);
