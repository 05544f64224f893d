#pragma once
// Which pages show the same segment, by EqSeg (the sharing that
// classifyEqSeg found): for every EqSeg 1..14 and page, the distances in cells
// from that page to each other page showing its segment (at most three),
// worked out at compile time so that a store into a page only walks its
// partners.
#include <array>

#include "core/machine.h"

namespace mirror_detail {

// Bit k set: page k shares the segment with p (p's own bit included).
constexpr int partnerMask(int eqSeg, int p) {
  constexpr int groups[15][2] = {
      {0, 0},            // unused
      {0b1100, 0},       // 1: P2 = P3
      {0b1010, 0},       // 2: P1 = P3
      {0b1001, 0},       // 3: P0 = P3
      {0b0110, 0},       // 4: P1 = P2
      {0b0101, 0},       // 5: P0 = P2
      {0b0011, 0},       // 6: P0 = P1
      {0b1110, 0},       // 7
      {0b1101, 0},       // 8
      {0b1011, 0},       // 9
      {0b0111, 0},       // 10
      {0b1111, 0},       // 11
      {0b0101, 0b1010},  // 12: P0 = P2, P1 = P3
      {0b1001, 0b0110},  // 13: P0 = P3, P1 = P2
      {0b0011, 0b1100},  // 14: P0 = P1, P2 = P3
  };
  for (int g : groups[eqSeg])
    if (g & (1 << p)) return g;
  return 1 << p;
}

struct PartnerDeltas {
  int count = 0;
  int delta[3] = {};
};

inline constexpr int kKnownEqSegs = 15;  // 1..14; 0 is unused

inline constexpr auto kPartners = [] {
  std::array<std::array<PartnerDeltas, 4>, kKnownEqSegs> table{};
  for (int eq = 1; eq < kKnownEqSegs; ++eq)
    for (int page = 0; page < 4; ++page) {
      PartnerDeltas& d = table[eq][page];
      const int mask = partnerMask(eq, page) & ~(1 << page);
      for (int k = 0; k < 4; ++k)
        if (mask & (1 << k)) d.delta[d.count++] = (k - page) * kPageCells;
    }
  return table;
}();

// True for an EqSeg that the table knows (pages share a segment).
inline bool knownEqSeg(int eqSeg) { return eqSeg >= 1 && eqSeg < kKnownEqSegs; }

}  // namespace mirror_detail
