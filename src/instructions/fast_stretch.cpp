// The fast stretch's loop and the catching up when it ends.
#include "instructions/fast_stretch.h"

#include "core/x_register.h"
#include "instructions/counting_loop.h"
#include "instructions/dispatch_inline.h"
#include "instructions/register_forms.h"

namespace run_detail {

namespace {

// After an instruction that ran through its handler: its pass would still be
// quiet and plain (the lamp dark, the program going on, no redraw asked, the
// machine running). The stretch's own forms change none of these but the lamp.
inline bool passStaysQuiet(const Machine& m) {
  return (m.overflowLamp != kLampLit) & (m.programMode != 0) & (m.screenChanged == 0) & (m.machineRunning == 1);
}

// The re-decode check of the entry about to run at pc (DecodeCache::check).
[[gnu::cold, gnu::noinline]] void checkAt(Machine& m, const DecodedInstruction& d, int pc) {
  m.PC = pc;
  dispatch_detail::checkDecoded(m, d);
}

// The PC word for address pc (0..32767) and this mode bit, as writePCWord
// stores it, PC left as it is.
void storePCWordOf(Machine& m, int pc, int mode) {
  storePCWord(m, (pc >> 12) + (mode ? 8 : 0), (pc >> 8) & 15, (pc >> 4) & 15, pc & 15);
}

inline bool usable(const DecodedInstruction& d) { return d.entry && d.stretch != kStretchNone; }

// The kinds that compute an address: the PC word is written before them when
// they run through their handlers, and the interrupt requests looked at after.
inline bool computesAddress(uint8_t kind) { return kind == kStretchMemory || kind == kStretchStoreWord; }

// MOV Rb,@Ra (Ra and Rb below R14) made by the stretch itself when its word
// lands where plainStoreAddress allows; false, nothing done, otherwise. The
// handler's refresh of R15 is left out: no instruction of the stretch reads
// the PC word before the stretch writes it (before an instruction that
// computes an address, and when it ends).
inline bool storeWordPlainly(Machine& m, int b, int a) {
  const int e = wrapAddress(magnitude(R(m, a)) + baseBD(m));
  if (!plainStoreAddress(m, e)) return false;
  storePlainWord(m, e, R(m, b));
  return true;
}

// The instruction at pc through its handler, with the fields it reads from
// the machine; returns the next PC (not yet wrapped). After a pass of the
// stretch the PC word is brought up to date first where the instruction
// computes an address (it may be the PC word's); the first instruction finds
// it as the pass before the stretch left it.
[[gnu::noinline]] int runThroughHandler(Machine& m, const DecodedInstruction& d, int pc, bool first) {
  using namespace dispatch_detail;
  m.PC = pc;
  m.B1 = d.b1;
  m.A1 = d.a1;
  m.B2 = d.b2;
  m.A2 = d.a2;
  if (computesAddress(d.stretch) && !first) writePCWord(m, pc);
  return runEntry(m, *d.entry, d.length, Fetched{pc, d.b1, d.a1, d.b2, d.a2});
}

}  // namespace

StretchRun runStretch(Machine& m, uint64_t budget) {
  int at = wrapAddress(m.PC);
  if (at >= kDecodeEnd || !usable(m.decoded.at[at])) return {};
  // The start of every pass of the stretch (beginPass): no redraw asked; no
  // line is counting down (stretchMayStart); jumpTaken is the last one's.
  m.screenChanged = 0;
  const bool check = m.decoded.check;
  const int mode = m.programMode;
  int pc = m.PC, next = pc;
  int formerPC = m.formerPC, lastPC = m.lastPC;
  const DecodedInstruction* d = &m.decoded.at[at];
  // The last instruction's cells keep their tetrads in the cache even when
  // the instruction forgot its own entry by a store (nothing in a stretch
  // decodes or flushes).
  const DecodedInstruction* last = d;
  bool entryEnded = false;
  uint64_t ran = 0;
  for (;;) {
    if (check) [[unlikely]]
      checkAt(m, *d, pc);
    last = d;
    const int b2 = d->b2, a2 = d->a2;
    const uint8_t kind = d->stretch;
    bool quiet = true;
    switch (kind) {
      case kStretchAddRR:
        if (const CountingLoopShape loop = countingLoopAt(m, pc);
            loop.length > 0 && budget - ran >= static_cast<uint64_t>(loop.length)) {
          const int n = loop.length;
          if (check) [[unlikely]]
            for (int k = 1; k < n; ++k) checkAt(m, *loop.entry[k], pc + 2 * k);
          const CountingLoopRun run = runCountingLoop(m, pc, loop, (budget - ran) / n);
          // The bookkeeping below counts the last instruction; the ones
          // before it are counted here.
          const int lastAt = static_cast<int>((run.ran - 1) % n);
          if (run.ran >= 2) lastPC = pc + 2 * static_cast<int>((run.ran - 2) % n);
          ran += run.ran - 1;
          last = loop.entry[lastAt];
          pc += 2 * lastAt;
          next = run.next;
          quiet = run.quiet;
          break;
        }
        forms::addRegisters(m, b2, a2);
        next = pc + 2;
        quiet = m.overflowLamp != kLampLit;
        // The commonest triple of the loops, ADD, SOBZ and BR, as one
        // superinstruction: neither ADD nor SOBZ stores into code, so the
        // entries after the ADD hold for all three when they hold now.
        if (quiet && budget - ran >= 3 && pc + 5 < kDecodeEnd) {
          const DecodedInstruction& sobz = m.decoded.at[pc + 2];
          const DecodedInstruction& br = m.decoded.at[pc + 4];
          if (sobz.entry && sobz.stretch == kStretchCountDown && br.entry &&
              (br.stretch == kStretchBranchBack || br.stretch == kStretchBranchFwd)) {
            ran += 1;
            formerPC = lastPC;
            lastPC = pc;
            pc += 2;
            last = &sobz;
            if (check) [[unlikely]]
              checkAt(m, sobz, pc);
            next = forms::countDown(m, pc, sobz.b2, sobz.a2);
            quiet = m.overflowLamp != kLampLit;
            if (!quiet || next != pc + 2) break;
            ran += 1;
            formerPC = lastPC;
            lastPC = pc;
            pc += 2;
            last = &br;
            if (check) [[unlikely]]
              checkAt(m, br, pc);
            next = br.stretch == kStretchBranchBack ? forms::branchBack(pc, br.b2, br.a2)
                                                    : forms::branchForward(pc, br.b2, br.a2);
          }
        }
        break;
      case kStretchSubRR:
        forms::subtractRegisters(m, b2, a2);
        next = pc + 2;
        quiet = m.overflowLamp != kLampLit;
        break;
      case kStretchMovRR:
        forms::moveRegister(m, b2, a2);
        next = pc + 2;
        break;
      case kStretchMovRRBack:
        forms::moveRegister(m, a2, b2);
        next = pc + 2;
        break;
      case kStretchCountDown:
        next = forms::countDown(m, pc, b2, a2);
        quiet = m.overflowLamp != kLampLit;
        break;
      case kStretchBranchBack:
        next = forms::branchBack(pc, b2, a2);
        break;
      case kStretchBranchFwd:
        next = forms::branchForward(pc, b2, a2);
        break;
      case kStretchMark:
        next = pc + 2;
        break;
      case kStretchStoreWord:
        if (storeWordPlainly(m, b2, a2)) {
          next = pc + 2;
          break;
        }
        next = runThroughHandler(m, *d, pc, ran == 0);
        quiet = passStaysQuiet(m) && noInterruptDue(m);
        break;
      default:
        next = runThroughHandler(m, *d, pc, ran == 0);
        quiet = passStaysQuiet(m) && (kind != kStretchMemory || noInterruptDue(m));
        break;
    }
    entryEnded |= kind != kStretchMark;
    ++ran;
    formerPC = lastPC;
    lastPC = pc;
    if (!quiet || ran == budget) break;
    at = wrapAddress(next);
    if (at >= kDecodeEnd) break;
    d = &m.decoded.at[at];
    if (!usable(*d)) break;
    pc = at;
  }
  // The last instruction's pass, as the road of one pass at a time ends it:
  // what the passes before it wrote, as its pass would have left it.
  if (entryEnded) endEntry(m);
  ++m.decoded.stretches;
  m.PC = next;
  m.instructionsExecuted += ran;
  m.formerPC = formerPC;
  m.lastPC = lastPC;
  m.B1 = last->b1, m.A1 = last->a1, m.B2 = last->b2, m.A2 = last->a2;
  m.twoByte = last->length - 1;
  const dispatch_detail::RunEntry& e = entryIn(dispatch_detail::kRunTables, m.B1, m.A1, m.B2, m.A2);
  m.jumpTaken = e.branch || (e.flags & OP_JUMP) ? 1 : 0;
  // A pass that is not quiet reads the PC word as the pass before it left it:
  // the last instruction's address, when a pass of the stretch came before
  // (one that computes an address had it written before it ran, and may have
  // changed it since).
  if (ran > 1 && !quietPass(m) && !computesAddress(last->stretch)) storePCWordOf(m, wrapAddress(lastPC), mode);
  return {ran, endPass(m, next)};
}

}  // namespace run_detail
