// d328-asm: assembles a D3-28 program written in the listing's own forms into
// a tape file that LOADP (or, with --loadr, LOAD-R) reads.
#include <cstdio>
#include <iostream>
#include <string>

#include "asm/asm_listing.h"
#include "asm/assembler.h"
#include "asm/diagnostics.h"
#include "asm/tape_writer.h"

#ifndef D328_VERSION
// Must be a string literal, since --version joins it to the program name by placing the two
// literals side by side.
#define D328_VERSION "unknown"
#endif

namespace {

const char* kUsage =
    "usage: d328-asm SOURCE [-o TAPE] [--listing FILE] [--symbols FILE] [--loadr]\n"
    "       d328-asm --forms | --version | --help\n"
    "  -o TAPE         the tape file (default: SOURCE with the extension .txt; - for standard output)\n"
    "  --listing FILE  also write the listing: source lines with addresses and codes, and the symbols\n"
    "  --symbols FILE  also write the labels, one \"name address\" a line (d328-run --symbols, the monitor)\n"
    "  --loadr         write LOAD-R blocks of 256 bytes instead of a program record\n"
    "  --forms         print every operand form of the instruction set (Markdown)\n"
    "  --version       print the version\n";

// Returns 2 so that main can return the call directly; failures to read, assemble or write return
// 1 instead.
int usageError(const std::string& message) {
  std::cerr << "d328-asm: " << message << "\n" << kUsage;
  return 2;
}

// A dot counts as the start of an extension only after the last slash: "src/prog.asm" gives
// "src/prog.txt", while "v1.2/prog" has its dot in the folder name and gives "v1.2/prog.txt".
std::string defaultTape(const std::string& source) {
  const size_t slash = source.find_last_of('/');
  const size_t dot = source.find_last_of('.');
  const bool hasExtension = dot != std::string::npos && (slash == std::string::npos || dot > slash);
  return (hasExtension ? source.substr(0, dot) : source) + ".txt";
}

struct Options {
  std::string source, tape, listing, symbols;
  bool loadr = false;
};

// The flush is part of the check because buffered output may fail only when it is really written.
bool writeStandardOutput(const std::string& text) {
  return std::fwrite(text.data(), 1, text.size(), stdout) == text.size() && std::fflush(stdout) == 0;
}

}  // namespace

int main(int argc, char** argv) {
  Options o;
  // Arguments are taken left to right, so --help, --version and --forms end the run at once unless
  // an earlier argument was refused. An option with a value takes the next argument whatever it
  // looks like, which lets "-o -" through.
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    if (a == "--help" || a == "-h") {
      std::cout << kUsage;
      return 0;
    } else if (a == "--version") {
      std::cout << "d328-asm " D328_VERSION "\n";
      return 0;
    } else if (a == "--forms") {
      std::cout << operandFormsMarkdown();
      return 0;
    } else if ((a == "-o" || a == "--listing" || a == "--symbols") && i + 1 < argc) {
      (a == "-o" ? o.tape : a == "--listing" ? o.listing : o.symbols) = argv[++i];
    } else if (a == "--loadr") {
      o.loadr = true;
    } else if (!a.empty() && a[0] != '-' && o.source.empty()) {
      o.source = a;
    } else {
      // Also reached by a second source name and by -o, --listing or --symbols standing last with
      // no value.
      return usageError("unexpected argument " + a);
    }
  }
  if (o.source.empty()) return usageError("no source file");
  if (o.tape.empty()) o.tape = defaultTape(o.source);
  // Checked after the default tape name is filled in: a source "prog.txt" without -o would
  // otherwise be replaced by its own tape.
  if (o.tape == o.source || o.listing == o.source || o.symbols == o.source)
    return usageError("the output would overwrite the source");
  if (o.listing == "-") return usageError("the listing needs a file name");
  if (o.symbols == "-") return usageError("the label table needs a file name");

  std::string text, why;
  if (!readSourceFile(o.source, text, why)) {
    std::cerr << o.source << ": error: cannot read the source: " << why << "\n";
    return 1;
  }
  AsmProgram program;
  std::vector<AsmError> errors;
  AsmOptions options;
  // Only a program record has to contain END; LOAD-R blocks are assembled without that demand.
  options.requireEnd = !o.loadr;
  if (!assembleSource(o.source, text, options, program, errors)) {
    std::cerr << errorReport(errors, options.errorLimit);
    return 1;
  }
  const std::string tape = o.loadr ? loadrBlocksText(program.bytes) : programRecordText(program.bytes);
  // Filled only once assembly has succeeded, so a source with errors leaves existing output files
  // untouched.
  std::vector<std::pair<std::string, std::string>> files;
  if (o.tape != "-") files.push_back({o.tape, tape});
  if (!o.listing.empty()) files.push_back({o.listing, assemblyListing(program)});
  if (!o.symbols.empty()) files.push_back({o.symbols, labelTableText(program)});
  std::string message;
  if (!writeFilesWhole(files, message)) {
    std::cerr << message << "\n";
    return 1;
  }
  // Comes after the files, so a failed listing or label table ends the run before any tape text
  // reaches standard output.
  if (o.tape == "-" && !writeStandardOutput(tape)) {
    std::cerr << "d328-asm: cannot write to standard output\n";
    return 1;
  }
  return 0;
}
