// Formatting the assembler's errors with their source line and caret.
#include "asm/diagnostics.h"

namespace {

// Blanks up to the column, tabs kept, so that the caret stands under it
// whatever the tab width.
std::string caretLine(const std::string& text, int column) {
  std::string out;
  int chars = 1;
  for (size_t i = 0; i < text.size() && chars < column; ++i) {
    const unsigned char b = static_cast<unsigned char>(text[i]);
    if ((b & 0xC0) == 0x80) continue;  // a UTF-8 continuation byte
    out += text[i] == '\t' ? '\t' : ' ';
    ++chars;
  }
  for (; chars < column; ++chars) out += ' ';
  return out + "^";
}

}  // namespace

std::string errorMessage(const AsmError& error) {
  std::string out = error.file.empty() ? "" : error.file + ":";
  out += std::to_string(error.line) + ":" + std::to_string(error.column) + ": error: " + error.message + "\n";
  if (!error.text.empty()) out += error.text + "\n" + caretLine(error.text, error.column) + "\n";
  return out;
}

std::string errorReport(const std::vector<AsmError>& errors, size_t limit) {
  std::string out;
  for (const AsmError& e : errors) out += errorMessage(e);
  if (errors.size() >= limit) out += "d328-asm: too many errors; stopped after " + std::to_string(limit) + "\n";
  return out;
}
