#pragma once
// The decode cache beside the machine's memory: for every address, the run
// table entry of the instruction there and its tetrads, made when the
// instruction is first executed, so that the run loop does not read and
// decode the same cells again. It is not part of a saved state.
//
// An entry covers its own cell and the next (the second byte, also read by
// one-byte instructions as B2 A2), so a store into cell c forgets the entries
// at c - 1 and c. Every store reaches the cache through the memory's one
// write hook (mirrored and its kin in memory.h, which name the cells they
// wrote, and their partner cells in pages that share a segment); whatever
// changes memory without naming cells (a reset, a state load, a segment
// switch, a change of the memory mode or of EqSeg) flushes the whole cache.
//
// Entries are made only below kDecodeEnd and outside the pages that show
// the system area's segment: the registers and the PC word change after
// nearly every instruction, and their stores are not looked at here.
#include <cstdint>
#include <cstring>

namespace dispatch_detail {
struct RunEntry;
}

// The first address without an entry: an instruction at 32510 ends at the
// last cell of the program area.
constexpr int kDecodeEnd = 32511;

// How an entry takes part in a fast stretch of the run road (fast_stretch.h):
// not at all (it runs on the road of one pass at a time); through its
// handler, as an instruction that touches nothing but the registers, lamps
// and memory it names, or as one that also reads memory at an address it
// computes (the PC word is brought up to date before it and the interrupt
// requests are looked at after it); or as one of the commonest register and
// branch instructions, whose work the stretch does itself (register_forms.h).
enum StretchKind : uint8_t {
  kStretchNone = 0,
  kStretchHandler,
  kStretchMemory,
  kStretchAddRR,       // ADD Rb,Ra
  kStretchSubRR,       // SUB Rb,Ra
  kStretchMovRR,       // MOV Rb,Ra
  kStretchMovRRBack,   // MOV Ra,Rb
  kStretchCountDown,   // SOBZ Ra
  kStretchBranchBack,  // BR back
  kStretchBranchFwd,   // BR forward
  kStretchMark,        // MARK
};

// Whether the re-decode check is on for new machines: on in builds made with
// D328_DECODE_CHECK, or when the environment sets D328_DECODE_CHECK=1.
bool decodeCheckByDefault();

struct DecodedInstruction {
  const dispatch_detail::RunEntry* entry = nullptr;  // null: not decoded
  uint8_t b1 = 0, a1 = 0, b2 = 0, a2 = 0;
  uint8_t length = 0;
  uint8_t stretch = kStretchNone;
};

// What the label search of JSM and JMM learnt on its walk from BP: the walk
// has passed every instruction in [bp, walkedTo) and, for each label, noted
// the address after the first MARK with that label there (0: none there).
// The walk reads only cells below walkedTo, so a store at or above it, or
// below bp, leaves the table as it is; any other store forgets it.
struct LabelWalk {
  int bp = -1;  // -1: nothing walked
  int walkedTo = 0;
  int after[256] = {};

  void begin(int from) {
    bp = walkedTo = from;
    std::memset(after, 0, sizeof after);
  }
  void forget() { bp = -1, walkedTo = 0; }
};

// The double that the tolerant reader made of a number row (X or Y) and the
// tetrads it made it from: it stands for the row while the row holds them.
struct ReadRow {
  int tetrads[16] = {};
  double value = 0.0;
  int badDigit = 0;
  bool valid = false;
};

struct DecodeCache {
  DecodedInstruction at[kDecodeEnd] = {};
  // Re-decode every entry before it is used and stop the program with a
  // message when the cells changed under it (the test and sanitizer builds).
  bool check = decodeCheckByDefault();
  // Off, no entry is made: every instruction is read and decoded as it runs
  // (the road the differential fuzz target compares the cache with).
  bool enabled = true;
  // Addresses where the run looks at its stops (breakpoints): the entries
  // there take no part in a stretch. Setting or clearing a mark forgets the
  // entry at its address. marksOf and marksVersion name the set of stops the
  // marks were taken from (stop_rule.h, markBreakpoints).
  bool stopMark[kDecodeEnd] = {};
  const void* marksOf = nullptr;
  uint64_t marksVersion = 0;
  // How many fast stretches ran (for the tests and benchmarks).
  uint64_t stretches = 0;
  // The label search's walk, and the rows of X and Y as last read.
  LabelWalk labels;
  ReadRow x, y;

  void flush() {
    std::memset(static_cast<void*>(at), 0, sizeof at);
    labels.forget();
    x.valid = y.valid = false;
  }
  // The cells first..first + count - 1 changed (count >= 1, first any int);
  // a range named past cell 32767 goes on at cell 0, as its stores did.
  void forget(int first, int count) {
    long from = static_cast<long>(first) - 1, to = static_cast<long>(first) + count - 1;
    if (first < labels.walkedTo && to >= labels.bp) labels.forget();
    if (to >= 32768 && from < 32768 + kDecodeEnd) forget(0, static_cast<int>(to - 32767));
    if (from >= kDecodeEnd || to < 0 || count < 1) return;
    if (from < 0) from = 0;
    if (to >= kDecodeEnd) to = kDecodeEnd - 1;
    for (long a = from; a <= to; ++a) at[a].entry = nullptr;
  }
  // Marks or unmarks an address (any int, taken modulo 32768).
  void setStopMark(int address, bool on) {
    address &= 32767;
    if (address >= kDecodeEnd || stopMark[address] == on) return;
    stopMark[address] = on;
    at[address].entry = nullptr;
  }
};

