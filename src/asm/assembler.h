#pragma once
// The D3-28 assembler: source text in the listing's own instruction forms,
// with labels and the directives ORG, BYTE and TEXT, turned into the bytes of
// a program. Two passes: the first fixes every statement's address and the
// forms it fits, the second resolves labels and picks each code.
#include <cstdint>
#include <string>
#include <vector>

#include "asm/source_line.h"

struct AsmStatement {
  int line = 0;
  int address = 0;
  std::vector<uint8_t> bytes;
  bool instruction = false;  // false for BYTE and TEXT data
};

struct AsmProgram {
  int origin = 0;              // address of the first byte (ORG)
  std::vector<uint8_t> bytes;  // every byte from origin on
  std::vector<AsmStatement> statements;
};

struct AsmOptions {
  // A program record must end with an END at an instruction start and hold no
  // other; LOAD-R blocks need none.
  bool requireEnd = true;
};

// False with the first error (its line and column) when the source is not a
// valid program; nothing of the program is then meant to be used.
bool assemble(const std::string& source, const AsmOptions& options, AsmProgram& program, AsmError& error);
