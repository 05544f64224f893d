// The assembler's listing: each assembled instruction printed by the
// disassembler's own line formatter, data lines as raw codes.
#include "asm/asm_listing.h"

#include "asm/assembler.h"
#include "asm/operand_forms.h"
#include "core/text.h"
#include "disasm/listing_image.h"
#include "disasm/listing_line.h"

std::string assemblyListing(const AsmProgram& program) {
  ListingImage image;
  image.n = program.origin + static_cast<int>(program.bytes.size());
  for (size_t k = 0; k < program.bytes.size(); ++k)
    image.put(program.origin + static_cast<int>(k), program.bytes[k] >> 4, program.bytes[k] & 15);
  std::string out;
  for (const AsmStatement& s : program.statements) {
    if (s.instruction) {
      int length = 0;
      out += listingLine(image, s.address, length) + "\r\n";
      continue;
    }
    for (size_t k = 0; k < s.bytes.size(); ++k) out += dataLine(s.address + static_cast<int>(k), s.bytes[k]) + "\r\n";
  }
  return out;
}

std::string operandFormsMarkdown() {
  std::string out = "| Form | Lowest code | Codes |\n|---|---|---|\n";
  for (const OperandForm& f : operandForms()) {
    const Tetrads t = tetradsOf(f.codes.front());
    std::string code = f.length == 1 ? format("%02d%02d", t.B1, t.A1) : format("%02d%02d %02d%02d", t.B1, t.A1, t.B2, t.A2);
    std::string syntax = formSyntax(f);
    std::string escaped;
    for (char c : syntax) escaped += c == '|' ? std::string("\\|") : std::string(1, c);
    out += "| `" + escaped + "` | " + code + " | " + std::to_string(f.codes.size()) + " |\n";
  }
  return out;
}
