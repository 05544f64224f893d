#pragma once
// The machine's opcode table: for every code its form (opcode_forms.h: the
// listing text, the mnemonic, the dispatcher's flags) and its handler. The
// dispatcher and the panel's direct codes read it; the assembler and the
// disassembler read the forms alone.
#include <cstdint>

#include "instructions/opcode_forms.h"

struct Machine;
using Handler = void (*)(Machine&);

struct OpEntry {
  const char* text = "";      // as OpForm::text
  Handler handler = nullptr;  // nullptr: nothing is executed (PC advance only)
  uint8_t flags = 0;          // OpFlags
  char mnemonic[24] = {};     // as OpForm::mnemonic
};

struct OpTables {
  OpEntry main[256];     // by 16 * B1 + A1 (B1 = 4, A1 = 12/13 select a group below)
  OpEntry group12[256];  // group 4/12 by 16 * B2 + A2
  OpEntry group13[16];   // group 4/13 by B2
};

const OpTables& opTables();

// The entry of the instruction with these tetrads, group 4/12 and 4/13 included.
const OpEntry& opEntry(int B1, int A1, int B2, int A2);
