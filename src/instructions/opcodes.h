#pragma once
// The opcode map of the D3-28: for every code its listing text, its mnemonic,
// its handler and how the dispatcher treats PC and jumpTaken. The dispatcher,
// the disassembler and the assembler all read these tables.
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

struct Machine;
using Handler = void (*)(Machine&);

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
struct OpEntry {
  const char* text = "";
  Handler handler = nullptr;  // nullptr: nothing is executed (PC advance only)
  uint8_t flags = 0;
  // The instruction's name: the text up to a blank before a field, without its
  // fields ("%c" reads "C") and trailing blanks, e.g. "MOV R,@R", "BBIC".
  char mnemonic[24] = {};
};

struct OpTables {
  OpEntry main[256];     // by 16 * B1 + A1 (B1 = 4, A1 = 12/13 select a group below)
  OpEntry group12[256];  // group 4/12 by 16 * B2 + A2
  OpEntry group13[16];   // group 4/13 by B2
};

const OpTables& opTables();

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

// The entry of the instruction with these tetrads, group 4/12 and 4/13 included.
const OpEntry& opEntry(int B1, int A1, int B2, int A2);
