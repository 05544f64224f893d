#pragma once
// The ways an instruction can be written: every listing text of the opcode
// table, with the codes that print with it. The assembler reads a source line
// by matching it against these forms, so it accepts exactly what the
// disassembler prints.
#include <cstdint>
#include <string>
#include <vector>

// A slot is what one operand token fills: one field of the listing text, or a
// pair of adjacent tetrad fields (%b%a, %B%A) that print as four digits.
struct FormSlot {
  char field = 0;       // the listing field (%b, %n, %s, ...)
  char lowField = 0;    // the second field of a pair, else 0
  int min = 0, max = 0; // values the field takes over the form's codes
  int lowMin = 0, lowMax = 0;
  bool target = false;  // an address, which depends on where the code stands
};

// A piece of a form: literal text (blanks collapsed to one) or a slot.
struct FormPiece {
  std::string literal;  // empty for a slot
  int slot = -1;
};

struct OperandForm {
  std::string text;  // the table's text, blanks collapsed, trailing blanks cut
  std::string word;                // the first word as a message names it ("BBIC")
  std::vector<std::string> words;  // the first word in every spelling, upper case ("BBIC", "BBIS")
  std::vector<FormPiece> pieces;
  std::vector<FormSlot> slots;
  std::vector<uint16_t> codes;  // 256 * first byte + second byte, lowest first
  int length = 1;               // bytes of each of its codes
  // For code k and slot j, shown[k * slots.size() + j] is what the slot shows
  // (a pair as 16 * first + second tetrad); targets, which depend on the
  // address, are left 0.
  std::vector<int> shown;
};

// The forms of the whole table, ordered by their lowest code.
const std::vector<OperandForm>& operandForms();

// The tetrads of a code as the table indexes them.
struct Tetrads {
  int B1, A1, B2, A2;
};
inline Tetrads tetradsOf(uint16_t code) {
  return {code >> 12, (code >> 8) & 15, (code >> 4) & 15, code & 15};
}

// The indexes of the forms whose first word is this one (upper case).
const std::vector<int>& formIndexesOfWord(const std::string& upperWord);

// The form as a reader writes it: "SOBZ Rnn ttttt", "JSM llll", "ADD X,Cn".
std::string formSyntax(const OperandForm& form);
// The forms whose first word is this one (upper case); none for an unknown mnemonic.
std::vector<const OperandForm*> formsOfWord(const std::string& upperWord);
