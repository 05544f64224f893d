// d328-asm: assembles a D3-28 program written in the listing's own forms into
// a tape file that LOADP (or, with --loadr, LOAD-R) reads.
#include <cstdio>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>

#include "asm/asm_listing.h"
#include "asm/assembler.h"
#include "asm/tape_writer.h"

namespace {

const char* kUsage =
    "usage: d328-asm SOURCE [-o TAPE] [--listing FILE] [--loadr]\n"
    "       d328-asm --forms\n"
    "  -o TAPE         the tape file (default: SOURCE with the extension .txt)\n"
    "  --listing FILE  also write the listing of what was assembled\n"
    "  --loadr         write LOAD-R blocks of 256 bytes instead of a program record\n"
    "  --forms         print every operand form of the instruction set (Markdown)\n";

// Sources are small; anything bigger is not one.
constexpr std::streamsize kMaxSource = 4 << 20;

int usageError(const std::string& message) {
  std::cerr << "d328-asm: " << message << "\n" << kUsage;
  return 2;
}

bool readSource(const std::string& path, std::string& text, std::string& message) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    message = path + ": cannot read the source";
    return false;
  }
  std::ostringstream buf;
  char chunk[65536];
  std::streamsize total = 0;
  while (in.read(chunk, sizeof chunk) || in.gcount() > 0) {
    total += in.gcount();
    if (total > kMaxSource) {
      message = path + ": not a source (larger than 4 MB)";
      return false;
    }
    buf.write(chunk, in.gcount());
  }
  if (in.bad()) {
    message = path + ": cannot read the source";
    return false;
  }
  text = buf.str();
  return true;
}

std::string defaultTape(const std::string& source) {
  const size_t slash = source.find_last_of('/');
  const size_t dot = source.find_last_of('.');
  const bool hasExtension = dot != std::string::npos && (slash == std::string::npos || dot > slash);
  return (hasExtension ? source.substr(0, dot) : source) + ".txt";
}

struct Options {
  std::string source, tape, listing;
  bool loadr = false;
};

}  // namespace

int main(int argc, char** argv) {
  Options o;
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    if (a == "--help" || a == "-h") {
      std::cout << kUsage;
      return 0;
    } else if (a == "--forms") {
      std::cout << operandFormsMarkdown();
      return 0;
    } else if ((a == "-o" || a == "--listing") && i + 1 < argc) {
      (a == "-o" ? o.tape : o.listing) = argv[++i];
    } else if (a == "--loadr") {
      o.loadr = true;
    } else if (!a.empty() && a[0] != '-' && o.source.empty()) {
      o.source = a;
    } else {
      return usageError("unexpected argument " + a);
    }
  }
  if (o.source.empty()) return usageError("no source file");
  if (o.tape.empty()) o.tape = defaultTape(o.source);
  if (o.tape == o.source || o.listing == o.source) return usageError("the output would overwrite the source");

  std::string text, message;
  if (!readSource(o.source, text, message)) {
    std::cerr << message << "\n";
    return 1;
  }
  AsmProgram program;
  AsmError error;
  AsmOptions options;
  options.requireEnd = !o.loadr;
  if (!assemble(text, options, program, error)) {
    std::cerr << o.source << ":" << error.line << ":" << error.column << ": " << error.message << "\n";
    return 1;
  }
  std::vector<std::pair<std::string, std::string>> files;
  files.push_back({o.tape, o.loadr ? loadrBlocksText(program.bytes) : programRecordText(program.bytes)});
  if (!o.listing.empty()) files.push_back({o.listing, assemblyListing(program)});
  if (!writeFilesWhole(files, message)) {
    std::cerr << message << "\n";
    return 1;
  }
  return 0;
}
