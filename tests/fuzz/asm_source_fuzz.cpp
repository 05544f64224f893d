// Arbitrary bytes as an assembler source: refused with a position or
// assembled; an assembled program also goes through the listing and the tape
// text, both ways. The first byte picks program record or LOAD-R blocks.
#include <string>

#include "asm/asm_listing.h"
#include "asm/assembler.h"
#include "asm/tape_writer.h"
#include "core/system_area.h"
#include "fuzz_target.h"

D328_FUZZ_TARGET(asm_source) {
  // Long inputs teach nothing new and only slow each run down.
  if (size == 0 || size > 16384) return 0;
  const std::string source(reinterpret_cast<const char*>(data) + 1, size - 1);
  AsmOptions options;
  options.requireEnd = (data[0] & 1) == 0;
  // INCLUDE names no file of the disk here.
  options.reader = [](const std::string&, std::string&, std::string& why) {
    why = "not read while fuzzing";
    return false;
  };
  AsmProgram program;
  AsmError error;
  if (!assemble(source, options, program, error)) {
    if (error.line < 1 || error.column < 0 || error.message.empty()) __builtin_trap();
    return 0;
  }
  if (program.origin + program.bytes.size() > static_cast<size_t>(kSystemAreaStart)) __builtin_trap();
  (void)assemblyListing(program);
  (void)(options.requireEnd ? programRecordText(program.bytes) : loadrBlocksText(program.bytes));
  return 0;
}
