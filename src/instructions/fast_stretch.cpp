// The fast stretch's loop and the catching up when it ends.
#include "instructions/fast_stretch.h"

#include "instructions/dispatch_inline.h"

namespace run_detail {

namespace {

// After an instruction of the stretch: its pass would still be quiet and plain
// (the lamp dark, the program going on, no redraw asked, the machine running).
inline bool passStaysQuiet(const Machine& m) {
  return (m.overflowLamp != kLampLit) & (m.programMode != 0) & (m.screenChanged == 0) & (m.machineRunning == 1);
}

}  // namespace

StretchRun runStretch(Machine& m, uint64_t budget) {
  using namespace dispatch_detail;
  int at = wrapAddress(m.PC);
  if (at >= kDecodeEnd) return {};
  const DecodedInstruction* d = &m.decoded.at[at];
  if (!d->entry || d->stretch == kStretchNone) return {};
  // The start of every pass of the stretch (beginPass): no redraw asked; no
  // line is counting down (stretchMayStart); jumpTaken is the last one's.
  m.screenChanged = 0;
  const bool check = m.decoded.check;
  int formerPC = m.formerPC, lastPC = m.lastPC;
  uint64_t ran = 0;
  const RunEntry* lastEntry = nullptr;
  int lastLength = 1;
  for (;;) {
    const int pc = m.PC;
    if (check) [[unlikely]]
      checkDecoded(m, *d);
    // The tetrads for the handler, which reads them from the machine.
    m.B1 = d->b1;
    m.A1 = d->a1;
    m.B2 = d->b2;
    m.A2 = d->a2;
    const uint8_t kind = d->stretch;
    // An address the instruction computes may be the PC word's.
    if (kind == kStretchMemory) writePCWord(m, pc);
    const RunEntry& e = *d->entry;
    const int length = d->length;
    const int next = runEntry(m, e, length, Fetched{pc, d->b1, d->a1, d->b2, d->a2});
    ++ran;
    formerPC = lastPC;
    lastPC = pc;
    lastEntry = &e;
    lastLength = length;
    if (!passStaysQuiet(m) || ran == budget) break;
    // Only an instruction that computes an address can store into cell 32541.
    if (kind == kStretchMemory && !noInterruptRequest(m)) break;
    at = wrapAddress(next);
    if (at >= kDecodeEnd) break;
    d = &m.decoded.at[at];
    if (!d->entry || d->stretch == kStretchNone) break;
    m.PC = at;
  }
  // The last instruction's pass, as the road of one pass at a time ends it.
  m.instructionsExecuted += ran;
  m.formerPC = formerPC;
  m.lastPC = lastPC;
  m.twoByte = lastLength - 1;
  m.jumpTaken = lastEntry->branch || (lastEntry->flags & OP_JUMP) ? 1 : 0;
  return {ran, endPass(m, m.PC)};
}

}  // namespace run_detail
