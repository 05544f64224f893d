#pragma once
// The data statements of a source: BYTE lists raw bytes, TEXT the KOI-7 codes
// of a string.
#include <cstdint>
#include <string>
#include <vector>

#include "asm/source_line.h"

// Reads the operands of BYTE or TEXT (word) into bytes; false with the error's
// column and message (line left 0).
bool readData(const std::string& word, const Token& operands, std::vector<uint8_t>& bytes, AsmError& error);
