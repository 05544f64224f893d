// The assembler's listing: source lines with addresses and codes, and the
// symbol table.
#include "asm/asm_listing.h"

#include <algorithm>
#include <vector>

#include "asm/assembler.h"
#include "asm/operand_forms.h"
#include "core/text.h"

namespace {

// Codes per listing line; longer data goes on on lines of their own.
constexpr int kCodesPerLine = 4;

// Each byte prints as its two tetrads in decimal, two digits apiece: 0x5C becomes "0512". from +
// count must stay inside bytes; with a count of 0 nothing is read, so from may then be negative.
std::string codesText(const std::vector<uint8_t>& bytes, int from, int count) {
  std::string out;
  for (int k = 0; k < count; ++k) {
    const uint8_t b = bytes[static_cast<size_t>(from + k)];
    out += format(k == 0 ? "%02d%02d" : " %02d%02d", b >> 4, b & 15);
  }
  return out;
}

std::string row(const std::string& number, const std::string& address, const std::string& codes,
                const std::string& source) {
  // The codes column is 19 wide: four codes of four digits and the three blanks between them.
  // Trailing blanks go again below, so a row without source text ends at its last code.
  std::string line = format("%5s  %5s  %-19s", number.c_str(), address.c_str(), codes.c_str());
  if (!source.empty()) line += "  " + source;
  while (!line.empty() && line.back() == ' ') line.pop_back();
  return line + "\n";
}

// The symbols by name (labels and constants), or the labels by address.
void symbolTable(std::string& out, std::vector<AsmSymbol> symbols, const char* heading, bool byValue) {
  if (byValue) std::erase_if(symbols, [](const AsmSymbol& s) { return s.constant; });
  // Equal addresses fall back to the name, so labels on the same cell come out in a fixed order.
  std::stable_sort(symbols.begin(), symbols.end(), [byValue](const AsmSymbol& a, const AsmSymbol& b) {
    if (byValue && a.value != b.value) return a.value < b.value;
    return a.name < b.name;
  });
  out += heading;
  for (const AsmSymbol& s : symbols)
    out += s.constant ? format("  %-24s = %ld\n", s.name.c_str(), s.value)
                      : format("  %-24s %05ld\n", s.name.c_str(), s.value);
}

}  // namespace

std::string assemblyListing(const AsmProgram& program) {
  std::string out;
  // Starting at 0 means that the first file gets no heading; one appears where the file changes,
  // also on the way back to an earlier file.
  int file = 0;
  for (const AsmLine& l : program.lines) {
    if (l.file != file) {
      out += "; " + program.files[static_cast<size_t>(l.file)] + "\n";
      file = l.file;
    }
    const std::string number = std::to_string(l.number);
    const std::string address = l.address >= 0 ? format("%05d", l.address) : "";
    // The line's first byte as an index into program.bytes, which begins at the origin. For a line
    // without an address it means nothing, but such a line prints no codes.
    const int from = l.address - program.origin;
    if (l.constant) {
      out += row(number, "", format("= %ld", l.value), l.text);
      continue;
    }
    const int first = l.listBytes ? std::min(l.size, kCodesPerLine) : 0;
    out += row(number, address, codesText(program.bytes, from, first), l.text);
    // Ten bytes of data make rows of 4, 4 and 2 codes, the later rows with addresses of their own.
    // Without listBytes both bounds are 0 and no row follows.
    for (int k = first; k < (l.listBytes ? l.size : 0); k += kCodesPerLine)
      out += row("", format("%05d", l.address + k), codesText(program.bytes, from + k, std::min(kCodesPerLine, l.size - k)), "");
  }
  symbolTable(out, program.symbols, "\nSymbols by name:\n", false);
  symbolTable(out, program.symbols, "\nLabels by address:\n", true);
  return out;
}

std::string labelTableText(const AsmProgram& program) {
  std::vector<AsmSymbol> labels = program.symbols;
  std::erase_if(labels, [](const AsmSymbol& s) { return s.constant; });
  std::stable_sort(labels.begin(), labels.end(), [](const AsmSymbol& a, const AsmSymbol& b) {
    return a.value != b.value ? a.value < b.value : a.name < b.name;
  });
  std::string out;
  for (const AsmSymbol& s : labels) out += format("%s %05ld\n", s.name.c_str(), s.value);
  return out;
}

std::string operandFormsMarkdown() {
  std::string out = "| Form | Lowest code | Codes |\n|---|---|---|\n";
  for (const OperandForm& f : operandForms()) {
    const Tetrads t = tetradsOf(f.codes.front());
    std::string code = f.length == 1 ? format("%02d%02d", t.B1, t.A1) : format("%02d%02d %02d%02d", t.B1, t.A1, t.B2, t.A2);
    std::string syntax = formSyntax(f);
    std::string escaped;
    // A bare | would end the table cell, so a backslash goes before it.
    for (char c : syntax) escaped += c == '|' ? std::string("\\|") : std::string(1, c);
    out += "| `" + escaped + "` | " + code + " | " + std::to_string(f.codes.size()) + " |\n";
  }
  return out;
}
