#pragma once
// The counting loop of the fast stretch (fast_stretch.cpp): ADD Rb,Ra, at
// most one MOV Rd,@Re, SOBZ Rc and a BR back to the ADD, with Ra, Rb and Rc
// three different registers below R14, run round after round with the two
// words it changes (Ra and Rc) held as native words and stored (and
// mirrored) once when it ends. Nothing can see them in between: the loop's
// one store goes only where plainStoreAddress allows (never a register nor
// a cell mirrored into the system area), every other register and BD stay
// as they are, and the registers' partner cells lie in pages where no
// instruction is decoded. A round's store that forgets an entry of the loop
// ends it after the store; one that would go elsewhere ends it before.
#include <cstdint>

#include "core/decode_cache.h"
#include "core/machine.h"
#include "core/mirror_partners.h"
#include "core/register_file.h"
#include "core/system_area.h"
#include "instructions/register_forms.h"

namespace run_detail {

// Whether a word stored at e (0..32767) stays out of the system area and out
// of every page that shows its segment: then it changes no register, neither
// the PC word nor BD nor the interrupt cells.
inline bool plainStoreAddress(const Machine& m, int e) {
  if (e > kSystemAreaStart - 2) return false;
  if (m.EqSeg <= 0) return true;
  const int page = e / kPageCells;
  return (e + 1) / kPageCells == page && mirror_detail::knownEqSeg(m.EqSeg) &&
         (mirror_detail::partnerMask(m.EqSeg, page) & (1 << (kSystemAreaStart / kPageCells))) == 0;
}

// The word raw stored at e (plainStoreAddress holds), the entries over it
// and its partners forgotten, as MOV Rb,@Ra stores it.
inline void storePlainWord(Machine& m, int e, int raw) {
  writeWord(m, e, raw);
  mirrored(m, e, 2);
}

// The loop's entries from the ADD at pc, when it is one.
struct CountingLoopShape {
  const DecodedInstruction* entry[4] = {};  // in order; the store's only when it has one
  int length = 0;                           // 3, or 4 with the store
};

inline bool countingKind(const DecodedInstruction& d, uint8_t kind) { return d.entry && d.stretch == kind; }

inline CountingLoopShape countingLoopAt(const Machine& m, int pc) {
  CountingLoopShape s;
  if (pc + 7 >= kDecodeEnd) return s;
  const DecodedInstruction* at = &m.decoded.at[pc];
  const bool store = countingKind(at[2], kStretchStoreWord);
  const DecodedInstruction& sobz = at[store ? 4 : 2];
  const DecodedInstruction& br = at[store ? 6 : 4];
  const int n = store ? 4 : 3;
  if (!countingKind(sobz, kStretchCountDown) || !countingKind(br, kStretchBranchBack) ||
      forms::branchBack(pc + 2 * n - 2, br.b2, br.a2) != pc)
    return s;
  const int src = at[0].b2, dst = at[0].a2, counter = sobz.a2;
  if (src == dst || counter == dst || counter == src) return s;
  s.length = n;
  s.entry[0] = &at[0];
  if (store) s.entry[1] = &at[2];
  s.entry[n - 2] = &sobz;
  s.entry[n - 1] = &br;
  return s;
}

struct CountingLoopRun {
  uint64_t ran = 0;  // instructions, the last one included
  int next = 0;      // PC after the last one
  bool quiet = true;
};

// At most `rounds` (>= 1) rounds of the loop s at pc.
inline CountingLoopRun runCountingLoop(Machine& m, int pc, const CountingLoopShape& s, uint64_t rounds) {
  const DecodedInstruction& add = *s.entry[0];
  const DecodedInstruction& sobz = *s.entry[s.length - 2];
  const int n = s.length, src = add.b2, dst = add.a2, counter = sobz.a2;
  const int x = R(m, src);
  const long long xs = signedValue(x);
  const bool xNegative = negative(x);
  int y = R(m, dst), c = R(m, counter);
  // The store's registers: Ra's word, Rc's or one that the loop does not change.
  const bool store = n == 4;
  const int valueReg = store ? s.entry[1]->b2 : 0, addressReg = store ? s.entry[1]->a2 : 0;
  const int valueFixed = R(m, valueReg), addressFixed = R(m, addressReg), bd = baseBD(m);
  auto word = [&](int reg, int fixed) { return reg == dst ? y : reg == counter ? c : fixed; };
  const DecodedInstruction* at = &m.decoded.at[pc];
  CountingLoopRun r;
  for (uint64_t k = 0;; ++k) {
    const uint64_t before = n * k;
    const long long sum = xs + signedValue(y);
    const long long mag = sum < 0 ? -sum : sum;
    const bool neg = sum < 0 || (xNegative && negative(y));
    y = signedWord(reduceMagnitude(m, mag), neg);
    if (mag > 32767) [[unlikely]] {
      r = {before + 1, pc + 2, false};  // the lamp is lit
      break;
    }
    if (store) {
      const int e = wrapAddress(magnitude(word(addressReg, addressFixed)) + bd);
      if (!plainStoreAddress(m, e)) [[unlikely]] {
        r = {before + 1, pc + 2, true};  // the MOV runs through its handler
        break;
      }
      storePlainWord(m, e, word(valueReg, valueFixed));
      if (!(at[0].entry && at[2].entry && at[4].entry && at[6].entry)) [[unlikely]] {
        r = {before + 2, pc + 4, true};  // the store rewrote the loop
        break;
      }
    }
    c = (c - 1) & 0xFFFF;
    if (c >= 0x8000 || c == 0) [[unlikely]] {
      if (c >= 0x8000) lightOverflow(m);
      r = {before + n - 1, pc + 2 * (n - 2) + (c == 0 ? skipDistance(sobz.b2) : 2), c < 0x8000};
      break;
    }
    if (k + 1 == rounds) {
      r = {n * rounds, pc, true};
      break;
    }
  }
  setRMirrored(m, dst, y);
  if (r.ran >= static_cast<uint64_t>(n - 1)) setRMirrored(m, counter, c);  // a SOBZ ran
  return r;
}

}  // namespace run_detail
