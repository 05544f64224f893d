#pragma once
// Error messages as compilers write them: "file:line:column: error: text",
// then the source line and a caret under the column.
#include <string>
#include <vector>

#include "asm/source_line.h"

std::string errorMessage(const AsmError& error);
// Every error, and a last line when the limit cut the list short.
std::string errorReport(const std::vector<AsmError>& errors, size_t limit);
