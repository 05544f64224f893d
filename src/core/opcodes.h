#pragma once
// The opcode map: for every code its mnemonic (as the listing prints it, without
// the trailing blank), its handler and how the dispatcher treats PC and jumpTaken.
// The dispatcher and the disassembler both read these tables.
#include <cstdint>

struct Machine;
using Handler = void (*)(Machine&);

enum OpFlags : uint8_t {
  OP_OWN_PC = 1,  // the handler sets PC itself
  OP_JUMP = 2,    // the dispatcher raises jumpTaken afterwards
};

struct OpEntry {
  const char* mnemonic = "";
  Handler handler = nullptr;  // nullptr: nothing is executed (PC advance only)
  uint8_t flags = 0;
};

struct OpTables {
  OpEntry main[256];     // by 16 * B1 + A1 (B1 = 4, A1 = 12/13 select a group below)
  OpEntry group12[256];  // group 4/12 by 16 * B2 + A2
  OpEntry group13[16];   // group 4/13 by B2
};

const OpTables& opTables();

// Instruction length from the first byte's high tetrad.
inline bool isTwoByte(int B1) {
  return B1 == 4 || B1 == 9 || B1 == 10 || B1 == 11 || B1 == 13 || B1 == 14 || B1 == 15;
}
