// Fetch and dispatch for the panel, the instructions that execute another
// instruction, and the tests; the run loop uses the inline forms directly.
#include "instructions/dispatch.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <iterator>

#include "core/mirror_partners.h"

#include "core/notice.h"
#include "instructions/dispatch_inline.h"
#include "instructions/handlers.h"

namespace dispatch_detail {

namespace {

void advanceOnly(Machine&) {}

// The branches with a register form; each one's handler does the same
// through its branch form.
struct BranchForm {
  Handler handler;
  BranchHandler branch;
};
constexpr BranchForm kBranchForms[] = {
    {op::brBack, op::brBackAt},
    {op::brFwd, op::brFwdAt},
    {op::sobz, op::sobzAt},
};

// A branch form stands in for its handler only in an entry that sets PC
// itself and counts as a jump, which is what the run loop takes a branch form
// to be.
RunEntry runEntryOf(const OpEntry& e) {
  RunEntry r{e.handler ? e.handler : advanceOnly, nullptr, e.flags};
  const bool jumpOwningPC = (e.flags & (OP_OWN_PC | OP_JUMP)) == (OP_OWN_PC | OP_JUMP);
  for (const BranchForm& b : kBranchForms)
    if (e.handler == b.handler && jumpOwningPC) r.branch = b.branch;
  return r;
}

RunTables makeRunTables() {
  const OpTables& t = opTables();
  RunTables r{};
  std::transform(std::begin(t.main), std::end(t.main), r.main, runEntryOf);
  std::transform(std::begin(t.group12), std::end(t.group12), r.group12, runEntryOf);
  std::transform(std::begin(t.group13), std::end(t.group13), r.group13, runEntryOf);
  return r;
}

}  // namespace

const RunTables kRunTables = makeRunTables();

int runFlaggedEntry(Machine& m, Handler handler, uint32_t flags, int length) {
  handler(m);
  if (flags & OP_JUMP) m.jumpTaken = 1;
  if (flags & OP_OWN_PC) return m.PC;
  const int pc = m.PC + length;
  m.PC = pc;
  return pc;
}

int dispatchGroup(Machine& m, int pc, int a1, int b2, int a2) {
  const Fetched f{pc, 4, a1, b2, a2};
  return runEntry(m, entryIn(kRunTables, 4, a1, b2, a2), 2, f);
}

namespace {

// Instructions are decoded below kDecodeEnd, except in the pages that show
// the system area's segment (their cells change with every store into the
// registers, which the write hook does not look at).
bool pageDecodable(const Machine& m, int page) {
  if (page == 3 || m.EqSeg <= 0) return true;
  if (!mirror_detail::knownEqSeg(m.EqSeg)) return false;
  return (mirror_detail::partnerMask(m.EqSeg, page) & 8) == 0;
}

bool decodable(const Machine& m, const Fetched& f, int length) {
  const int last = f.pc + length - 1;
  return m.decoded.enabled && f.pc >= 0 && last < kDecodeEnd && ((f.b1 | f.a1 | f.b2 | f.a2) & ~15) == 0 &&
         pageDecodable(m, f.pc / kPageCells) && pageDecodable(m, last / kPageCells);
}

// The entry the dispatcher runs for these tetrads.
const RunEntry& entryOf(const Fetched& f, int length) {
  return length == 2 ? entryIn(kRunTables, f.b1, f.a1, f.b2, f.a2) : kRunTables.main[code(f.b1, f.a1)];
}

// Whether the instruction may run in a fast stretch, and how (StretchKind).
// Only the register, register-indirect and branch instructions do, and only
// those that name neither R14 (the interrupt cells) nor R15 (the PC word):
// whatever they change is memory, registers, the overflow lamp and PC, and
// they read the PC word only where they compute an address (then the stretch
// writes it first). The R registers 14 and 15 are the S registers 12 to 15.
// The rest (number, entry, channel, tape, stack and control instructions)
// stays on the road of one pass at a time.
uint8_t stretchKindOf(const Fetched& f) {
  const int a1 = f.a1, b = f.b2, a = f.a2;
  const bool rFree = a < 14 && b < 14, sFree = a < 12 && b < 12;
  switch (f.b1) {
    case 11:  // R and S to R and S
      if (!(a1 < 8 ? rFree : sFree)) return kStretchNone;
      if (a1 == 0) return kStretchAddRR;
      if (a1 == 1) return a == b ? kStretchHandler : kStretchSubRR;
      if (a1 == 4) return kStretchMovRR;
      if (a1 == 5) return kStretchMovRRBack;
      return kStretchHandler;
    case 13:  // MOV #,S: the register is A1
      return a1 < 12 ? kStretchHandler : kStretchNone;
    case 10:
      if (a1 <= 1) return a < 14 ? kStretchHandler : kStretchNone;  // ADD #, SUB #
      if (a1 == 2) return sFree ? kStretchHandler : kStretchNone;   // BHIS
      if (a1 == 8 || a1 == 9) return kStretchHandler;               // BNS
      return kStretchNone;
    case 14:
      switch (a1) {
        case 2:
          return kStretchBranchBack;
        case 3:
          return kStretchBranchFwd;
        case 8:  // SOBZ
          return a < 14 ? kStretchCountDown : kStretchNone;
        case 12:  // MOV R,T (a is a T register)
          return b < 14 ? kStretchHandler : kStretchNone;
        case 13:  // MOV T,R
          return a < 14 ? kStretchHandler : kStretchNone;
        case 9:
        case 10:  // ABGE, BGE
          return rFree ? kStretchHandler : kStretchNone;
        case 7:
        case 15:  // BEV, BBIC, BBIS: a byte at @Ra
          return a < 14 ? kStretchMemory : kStretchNone;
        default:
          return kStretchNone;
      }
    case 9:  // through @Ra
      if (!(a1 < 8 ? rFree : sFree)) return kStretchNone;
      return a1 == 4 ? kStretchStoreWord : kStretchMemory;
    case 4:  // MARK
      return a1 == 8 ? kStretchMark : kStretchNone;
    default:
      return kStretchNone;
  }
}

// The stretch kind of an entry made at pc: none where the run looks at its stops.
uint8_t stretchKindAt(const Machine& m, const Fetched& f) {
  const int at = wrapAddress(f.pc);
  if (at < kDecodeEnd && m.decoded.stopMark[at]) return kStretchNone;
  return stretchKindOf(f);
}

}  // namespace

int decodeAndDispatch(Machine& m) {
  const Fetched f = fetch(m);
  const int length = m.twoByte ? 2 : 1;
  const RunEntry& e = entryOf(f, length);
  if (decodable(m, f, length))
    m.decoded.at[f.pc] = {&e,           uint8_t(f.b1),     uint8_t(f.a1), uint8_t(f.b2), uint8_t(f.a2),
                          uint8_t(length), stretchKindAt(m, f)};
  return runEntry(m, e, length, f);
}

void checkDecoded(Machine& m, const DecodedInstruction& d) {
  const int pc = wrapAddress(m.PC), next = wrapAddress(m.PC + 1);
  const Fetched f{pc, m.memB[pc], m.memA[pc], m.memB[next], m.memA[next]};
  const int length = isTwoByte(f.b1) ? 2 : 1;
  if (d.entry == &entryOf(f, length) && d.length == length && d.b1 == f.b1 && d.a1 == f.a1 && d.b2 == f.b2 &&
      d.a2 == f.a2 && d.stretch == stretchKindAt(m, f))
    return;
  std::fprintf(stderr,
               "d328: the decoded instruction at %d is stale: decoded %d %d %d %d (length %d), memory holds %d %d %d %d\n",
               pc, d.b1, d.a1, d.b2, d.a2, d.length, f.b1, f.a1, f.b2, f.a2);
  std::abort();
}

void noticeModeVA(Machine& m) {
  detectedNotice(m, "mode V or A of inp-out-commands detected. Show again?");
}

}  // namespace dispatch_detail

using namespace dispatch_detail;

namespace {

// The instruction as fetch left it in the machine.
Fetched fetchedOf(const Machine& m) { return {m.PC, m.B1, m.A1, m.B2, m.A2}; }

}  // namespace

void fetchInstruction(Machine& m) { fetch(m); }
void dispatchOneByte(Machine& m) { dispatchOne(m, fetchedOf(m)); }
void dispatchTwoByte(Machine& m) { dispatchTwo(m, fetchedOf(m)); }

void dispatch(Machine& m) {
  if (m.twoByte)
    dispatchTwoByte(m);
  else
    dispatchOneByte(m);
}
