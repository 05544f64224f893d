// Arbitrary bytes executed as a program from cell 0, with a tape open, the
// terminal on line and the printer switched on (its file goes to a temporary
// directory). The first byte picks options: 128 K mode, Machine view, printer
// small letters, skipping LOADR blocks. A program waiting for a terminal key
// gets one. The run ends when the machine stops, when it stands on one
// instruction for a while (a wait in mode A, a pause, a jump to itself: the
// passes after the first few find nothing new) or after a fixed number of
// idle passes, enough for the loops of a short program to go round a few
// times.
#include <algorithm>
#include <string>

#include "fuzz_support.h"
#include "fuzz_target.h"
#include "core/memory.h"
#include "frontend/front_end.h"
#include "devices/printer.h"
#include "instructions/channel_input.h"

namespace {

constexpr int kMaxPasses = 3000;
constexpr int kMaxStandingPasses = 64;
constexpr int kProgramCells = 32512;

}  // namespace

D328_FUZZ_TARGET(memory_program) {
  if (size == 0) return 0;
  FuzzSession& f = FuzzSession::get();
  Machine& m = f.fresh();
  const uint8_t options = data[0];
  if (options & 1) setMemoryMode(m, 0);
  m.display.viewMode = (options & 2) ? kViewMachine : kViewDisplay;
  m.printSmall = (options >> 2) & 1;
  m.skipLoadrBlocks = (options >> 3) & 1;

  const std::string tape = shortTapeText();
  f.openTapeWith(reinterpret_cast<const uint8_t*>(tape.data()), tape.size());
  printerHomeKey(m);
  m.terminal.onLine = 1;

  const size_t cells = std::min<size_t>(size - 1, kProgramCells);
  for (size_t a = 0; a < cells; ++a) {
    m.memB[a] = data[1 + a] >> 4;
    m.memA[a] = data[1 + a] & 15;
  }
  mirrorWrite(m, 0, static_cast<int>(cells));
  m.PC = 0;
  m.programMode = 1;
  m.machineRunning = 1;
  int standing = 0;
  for (int pass = 0; pass < kMaxPasses && m.machineRunning && !m.quitRequested; ++pass) {
    if (waitingForTerminalKey(m)) {
      m.terminal.keyBuffer = 'A';
      m.terminal.keyReady = 1;
    }
    const int pc = m.PC;
    idlePass(m);
    standing = m.PC == pc ? standing + 1 : 0;
    if (standing == kMaxStandingPasses) break;
  }
  printerOff(m);
  closeTape(m);
  return 0;
}
