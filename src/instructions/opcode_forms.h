#pragma once
// The forms of the D3-28's instructions: for every code its listing text, its
// mnemonic and how the dispatcher treats PC and jumpTaken, without the
// handlers. The assembler and the disassembler read these; the machine's own
// table (opcodes.h) adds the handlers.
//
// An instruction is one or two bytes; each byte is two tetrads:
//
//   byte 1       byte 2 (two-byte instructions only: B1 = 4, 9, 10, 11, 13, 14, 15)
//   +----+----+  +----+----+
//   | B1 | A1 |  | B2 | A2 |     main table by 16 B1 + A1;
//   +----+----+  +----+----+     B1 A1 = 4 12: group 4/12 by 16 B2 + A2
//                                B1 A1 = 4 13: group 4/13 by B2
#include <cstdint>

#include "core/instruction_length.h"

enum OpFlags : uint8_t {
  OP_OWN_PC = 1,     // the handler sets PC itself
  OP_JUMP = 2,       // the dispatcher raises jumpTaken afterwards
  OP_VA_NOTICE = 4,  // a V- or A-mode channel code: the "mode V or A" notice comes first
};

// The listing text is printed as it stands, blanks included, with these fields
// filled in from the instruction's tetrads and address:
//   %B B1, %A A1, %b B2, %a A2 as two decimal digits; %D A1 as one digit;
//   %n 10 * B2 + A2 without leading zeros; %d B2 modulo 8; %c "C" when B2 < 8, else "S";
//   a target address in five digits: %3 address + 3, %4 address + 4,
//   %s address + 1 + B2 (address + 2 when B2 = 0), %r address + 1 - (16 * B2 + A2)
//   (+32768 below 0), %f address + 1 + (16 * B2 + A2) (-32768 above 32767).
struct OpForm {
  const char* text = "";
  uint8_t flags = 0;
  // The instruction's name: the text up to a blank before a field, without its
  // fields ("%c" reads "C") and trailing blanks, e.g. "MOV R,@R", "BBIC".
  char mnemonic[24] = {};
};

struct OpForms {
  OpForm main[256];     // by 16 * B1 + A1 (B1 = 4, A1 = 12/13 select a group below)
  OpForm group12[256];  // group 4/12 by 16 * B2 + A2
  OpForm group13[16];   // group 4/13 by B2
};

const OpForms& opForms();

// The one choice of an instruction's entry, for the opcode tables and for
// every table shaped like them (the run loop's): B1 A1 = 4 12 takes group
// 4/12 by 16 B2 + A2, 4 13 group 4/13 by B2, any other first byte the main
// table by 16 B1 + A1. Tetrads are taken modulo 16, so that a cell holding a
// value outside 0..15 still selects an entry inside the tables.
constexpr bool opensGroup(int B1, int A1) { return (B1 & 15) == 4 && ((A1 & 15) == 12 || (A1 & 15) == 13); }
template <class Tables>
constexpr auto& entryIn(Tables& t, int B1, int A1, int B2, int A2) {
  if (opensGroup(B1, A1)) return (A1 & 15) == 12 ? t.group12[16 * (B2 & 15) + (A2 & 15)] : t.group13[B2 & 15];
  return t.main[16 * (B1 & 15) + (A1 & 15)];
}

// The form of the instruction with these tetrads, group 4/12 and 4/13 included.
const OpForm& opForm(int B1, int A1, int B2, int A2);
