#pragma once
// The operands of the data directives: TEXT strings, and the comma-separated
// values of BYTE and WORD.
#include <cstdint>
#include <string>
#include <vector>

#include "asm/expression.h"
#include "asm/source_line.h"

// The KOI-7 codes of a TEXT operand "..."; false with the error (line 0).
bool readText(const Token& operands, std::vector<uint8_t>& bytes, AsmError& error);
// The operands of BYTE or WORD, split at the commas outside parentheses and
// character constants; false when one is empty.
bool splitItems(const Token& operands, std::vector<Token>& items, AsmError& error);
// One BYTE: four digits are its two tetrads as the listing prints them
// ("0512" is END); any other expression is the byte's value 0..255.
bool byteItem(const Token& item, const ExprContext& context, uint8_t& byte, AsmError& error);
// One WORD: an expression 0..65535, high byte first (as the machine reads an
// address word).
bool wordItem(const Token& item, const ExprContext& context, uint8_t (&bytes)[2], AsmError& error);
