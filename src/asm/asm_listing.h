#pragma once
// The listing of an assembled program, line for line as the disassembler
// writes it (Windows-1251 characters, CR LF line ends); data bytes get a
// line each without a mnemonic.
#include <string>

struct AsmProgram;

std::string assemblyListing(const AsmProgram& program);

// Every operand form of the opcode table as a Markdown table (the reference
// in docs/assembler.md is this text).
std::string operandFormsMarkdown();
