#pragma once
// The listing of an assembled program: every source line with its line
// number, address and codes, then the symbols sorted by name and the labels
// by address. UTF-8 text with line feeds, as the source is written.
#include <string>

struct AsmProgram;

std::string assemblyListing(const AsmProgram& program);

// The label table (--symbols): one label a line, "name address" in the order
// of the addresses, as the monitor reads it; constants are left out.
std::string labelTableText(const AsmProgram& program);

// Every operand form of the opcode table as a Markdown table (the reference
// in docs/assembler.md is this text).
std::string operandFormsMarkdown();
