// A tape file of arbitrary bytes through every tape instruction and the
// listing of the tape. The first byte picks the options (skip LOADR blocks,
// Machine view for the tape motion, the notices) and the start cell of the
// block instructions; the rest is the file.
#include <algorithm>

#include "core/memory.h"
#include "disasm/disassembler.h"
#include "fuzz_support.h"
#include "fuzz_target.h"
#include "instruction_test_support.h"
#include "frontend/front_end.h"
#include "instructions/handlers.h"

namespace {

// Tape files beyond this are cut: every instruction reads at most the file.
constexpr size_t kMaxTape = 1 << 20;

struct TapeStep {
  int B1, A1, B2, A2;  // the instruction; B1 5 A1 13 is LOADP
  int programMode;     // LOADP keyed in (0) or in a running program (1)
};

// Reading, skipping, writing and rewinding, in an order that meets every
// instruction at the start of the file, after a record and after a block.
// CLR X before SAVEX saves the program at BP itself.
constexpr TapeStep kSteps[] = {
    {5, 13, 0, 0, 0},  {12, 2, 0, 0, 0}, {4, 12, 12, 9, 0}, {4, 12, 10, 3, 0}, {5, 13, 0, 0, 1},
    {12, 1, 0, 0, 0},  {4, 12, 10, 15, 0}, {12, 0, 0, 0, 0}, {4, 12, 12, 9, 0}, {5, 13, 0, 0, 0},
    {7, 15, 0, 0, 0},  {12, 3, 0, 0, 0},  {4, 12, 11, 3, 0}, {12, 0, 0, 0, 0}, {4, 12, 10, 3, 0}, {5, 13, 0, 0, 0},
};

}  // namespace

D328_FUZZ_TARGET(tape) {
  if (size == 0) return 0;
  FuzzSession& f = FuzzSession::get();
  Machine& m = f.fresh();
  const uint8_t options = data[0];
  m.skipLoadrBlocks = options & 1;
  m.display.viewMode = (options & 2) ? kViewMachine : kViewDisplay;
  m.detectRare = options >> 7;  // the notices of the tape instructions
  writeAddressWord(m, 32512 + 2 * 3, ((options >> 2) & 31) * 1021 % 32768, 0);  // R3
  // SAVEX writes from BP up to an END at an instruction start: a short
  // program there, and two ENDs at 1024 behind whatever a load puts over it
  // (one of them starts an instruction; a memory without END would make every
  // run write and read back 260 KB).
  writeAddressWord(m, kCellBP, 200, 0);
  const int program[] = {605, 400, 512, 512};
  for (int i = 0; i < 4; ++i) {
    m.memB[200 + i] = program[i] / 100;
    m.memA[200 + i] = program[i] % 100;
  }
  for (int end : {1024, 1025}) m.memB[end] = 5, m.memA[end] = 12;
  f.openTapeWith(data + 1, std::min(size - 1, kMaxTape));
  for (const TapeStep& s : kSteps) {
    m.programMode = s.programMode;
    m.PC = s.programMode ? 100 : 0;
    if (s.B1 == 5)
      op::loadpAt(m, m.PC + m.programMode);
    else
      exec(m, s.B1, s.A1, s.B2, s.A2);
  }
  // The listing of the tape (the question answers Yes: the txt-file).
  f.host.answers.push_back(Answer::Yes);
  runDisassembler(m);
  closeTape(m);
  return 0;
}
