#pragma once
// The D3-28 assembler: source text in the listing's own instruction forms,
// with labels, constants, expressions and the directives ORG, BYTE, WORD,
// TEXT, DS and INCLUDE, turned into the bytes of a program. Two passes: the
// first fixes every statement's address and the forms it fits, the second
// resolves the operands and picks each code.
#include <cstdint>
#include <string>
#include <vector>

#include "asm/source_files.h"
#include "asm/source_line.h"

struct AsmStatement {
  int line = 0;
  int address = 0;
  std::vector<uint8_t> bytes;
  bool instruction = false;  // false for data: BYTE, WORD, TEXT, DS and ORG gaps
  int file = 0;              // index into AsmProgram::files
};

// One source line as the listing shows it.
struct AsmLine {
  int file = 0;
  int number = 0;
  std::string text;
  int address = -1;       // where its bytes go; -1 for a line that places none and has no address
  int size = 0;           // bytes placed from address on
  bool listBytes = true;  // false for DS and ORG gaps, whose zero bytes are not listed
  bool constant = false;  // an EQU: value holds its value
  long value = 0;
};

struct AsmSymbol {
  std::string name;  // local labels with their scope: "main.loop"
  long value = 0;
  bool constant = false;
};

struct AsmProgram {
  int origin = 0;              // address of the first byte (ORG)
  std::vector<uint8_t> bytes;  // every byte from origin on
  std::vector<AsmStatement> statements;
  std::vector<AsmLine> lines;
  std::vector<AsmSymbol> symbols;
  std::vector<std::string> files;  // the source and its INCLUDE files, as named
};

struct AsmOptions {
  // A program record must end with an END at an instruction start and hold no
  // other; LOAD-R blocks need none.
  bool requireEnd = true;
  // Reads INCLUDE files.
  SourceReader reader = readSourceFile;
  // Errors reported before the assembler gives up.
  size_t errorLimit = 20;
};

// Assembles the source `text` read from the file `name`. False with every
// error found (up to the limit, in source order); nothing of the program is
// then meant to be used.
bool assembleSource(const std::string& name, const std::string& text, const AsmOptions& options,
                    AsmProgram& program, std::vector<AsmError>& errors);

// The same for a source without a file name; false with its first error.
bool assemble(const std::string& source, const AsmOptions& options, AsmProgram& program, AsmError& error);
