// The 32 K address space: address words, the pages P0..P3 and the segments
// behind them in the 128 K mode, and the mirroring of every write into the
// pages that show the same segment.
#include "core/memory.h"

#include <array>

#include "core/machine.h"
#include "core/notice.h"
#include "core/text.h"

int readAddressWord(const Machine& m, int a) {
  int t3 = m.memB[wrapAddress(a)];
  while (t3 > 7) t3 -= 8;
  return (t3 * 4096 + m.memA[wrapAddress(a)] * 256 + m.memB[wrapAddress(a + 1)] * 16 +
          m.memA[wrapAddress(a + 1)]) &
         0x7FFF;
}

int addressWordFlag(const Machine& m, int a) { return (m.memB[wrapAddress(a)] & 8) ? 1 : 0; }

void writeAddressWord(Machine& m, int a, int v, int flag) {
  v &= 0x7FFF;
  m.memB[wrapAddress(a)] = v / 4096 + 8 * flag;
  m.memA[wrapAddress(a)] = (v / 256) % 16;
  m.memB[wrapAddress(a + 1)] = (v / 16) % 16;
  m.memA[wrapAddress(a + 1)] = v % 16;
}

namespace {

// Pages that show the same segment as page p, by EqSeg.
constexpr int partnerMask(int eqSeg, int p) {
  // Bit k set: page k shares the segment with p (p's own bit included).
  constexpr int groups[15][2] = {
      {0, 0},                    // unused
      {0b1100, 0},               // 1: P2 = P3
      {0b1010, 0},               // 2: P1 = P3
      {0b1001, 0},               // 3: P0 = P3
      {0b0110, 0},               // 4: P1 = P2
      {0b0101, 0},               // 5: P0 = P2
      {0b0011, 0},               // 6: P0 = P1
      {0b1110, 0},               // 7
      {0b1101, 0},               // 8
      {0b1011, 0},               // 9
      {0b0111, 0},               // 10
      {0b1111, 0},               // 11
      {0b0101, 0b1010},          // 12: P0 = P2, P1 = P3
      {0b1001, 0b0110},          // 13: P0 = P3, P1 = P2
      {0b0011, 0b1100},          // 14: P0 = P1, P2 = P3
  };
  for (int g : groups[eqSeg])
    if (g & (1 << p)) return g;
  return 1 << p;
}

// For every EqSeg and page, the distances in cells to the other pages that
// show the same segment (at most three), worked out once at compile time so
// that a store into a page only walks its partners.
struct PartnerDeltas {
  int count = 0;
  int delta[3] = {};
};

constexpr auto kPartners = [] {
  std::array<std::array<PartnerDeltas, 4>, 15> table{};
  for (int eq = 1; eq < 15; ++eq)
    for (int page = 0; page < 4; ++page) {
      PartnerDeltas& d = table[eq][page];
      const int mask = partnerMask(eq, page) & ~(1 << page);
      for (int k = 0; k < 4; ++k)
        if (mask & (1 << k)) d.delta[d.count++] = (k - page) * kPageCells;
    }
  return table;
}();

// The cells are copied one by one on purpose: the instruction has just stored
// them one by one, and a wider load over several such stores waits until they
// have all reached the cache. The empty asm keeps the compiler from widening.
void copyWithinPage(Machine& m, int addr, int num) {
  const PartnerDeltas& d = kPartners[m.EqSeg][addr / kPageCells];
  for (int i = 0; i < num; ++i) {
    const int b = m.memB[addr + i], a = m.memA[addr + i];
    for (int k = 0; k < d.count; ++k) {
      m.memB[addr + i + d.delta[k]] = b;
      m.memA[addr + i + d.delta[k]] = a;
    }
    asm volatile("" ::: "memory");
  }
}

void pagesNotFound(Machine& m, const char* text) {
  m.overflowLamp = kLampLit;
  m.programMode = 0;
  errorBox(m, text, "Tresmo Error detected");
}

}  // namespace

void mirrorWrite(Machine& m, int addr, int num) {
  // The common case first: a few cells inside one page, the pages known.
  if (num >= 1 && addr >= 0 && m.EqSeg >= 1 && m.EqSeg <= 14) {
    const int page = addr / kPageCells, last = addr + num - 1;
    if (last <= 32767 && last / kPageCells == page) {
      m.c_P = m.c_PP = page;
      copyWithinPage(m, addr, num);
      return;
    }
  }
  if (num < 1) return;
  while (addr > 32767) addr -= 32768;
  while (addr < 0) {
    m.overflowLamp = kLampLit;
    m.screenChanged = 1;
    addr += 32768;
  }
  m.c_P = addr / kPageCells;
  int last = addr + num - 1;
  if (last > 32767) {
    m.overflowLamp = kLampLit;
    m.programMode = 0;
    errorBox(m,
             format("Addr1 = %d ,  Num1 = %d ,  Addr1+Num1 = %d .  Updated Pages not found", addr, num - 1,
                    last),
             "Tresmo Error detected");
    return;
  }
  m.c_PP = last / kPageCells;
  bool knownEqSeg = m.EqSeg >= 1 && m.EqSeg <= 14;
  int pageEnd = kPageCells * m.c_P + kPageCells - 1;
  int first = pageEnd - addr + 1;
  if (knownEqSeg && m.c_P == m.c_PP) {
    copyWithinPage(m, addr, num);
    return;
  }
  if (knownEqSeg && m.c_PP == m.c_P + 1) {
    if (first <= 0 || first >= num || pageEnd > 32767) {
      pagesNotFound(m, " 2 updated Pages not found ");
      return;
    }
    mirrorWrite(m, addr, first);
    mirrorWrite(m, pageEnd + 1, num - first);
    return;
  }
  if (knownEqSeg && m.c_PP == m.c_P + 2) {
    if (first <= 0 || first >= num || pageEnd > 32767 || num - 8192 - first <= 0) {
      pagesNotFound(m, " 3 updated Pages not found ");
      return;
    }
    mirrorWrite(m, addr, first);
    mirrorWrite(m, pageEnd + 1, 8192);
    mirrorWrite(m, pageEnd + 8193, num - 8192 - first);
    return;
  }
  // Four pages, or an EqSeg outside the table.
  int cP = m.c_P, cPP = m.c_PP;
  Answer a = question(m,
                      format("PC = %d ,  code B1A1 = %d  B2A2 = %d  c_P = %d, c_PP = %d  Save bytes in 4 pages. "
                             "STOP?",
                             m.PC, m.B1A1, m.B2A2, cP, cPP),
                      "Save in 4 pages detected. STOP?", Buttons::YesNo, Icon::Question);
  if (a == Answer::Yes) {
    m.programMode = 0;
    return;
  }
  if (m.programMode > 0 && last <= 32767 && num - 16384 - first > 0 && knownEqSeg) {
    mirrorWrite(m, addr, first);
    mirrorWrite(m, pageEnd + 1, 8192);
    mirrorWrite(m, pageEnd + 8193, 8192);
    mirrorWrite(m, pageEnd + 16385, num - 16384 - first);
  } else {
    pagesNotFound(m, " 4 updated Pages not found ");
  }
}

int classifyEqSeg(int p0, int p1, int p2, int p3) {
  const bool e01 = p0 == p1, e02 = p0 == p2, e03 = p0 == p3, e12 = p1 == p2, e13 = p1 == p3,
             e23 = p2 == p3;
  if (e01 && e02 && e03) return 11;
  if (e12 && e13) return 7;
  if (e02 && e03) return 8;
  if (e01 && e03) return 9;
  if (e01 && e02) return 10;
  if (e02 && e13) return 12;
  if (e03 && e12) return 13;
  if (e01 && e23) return 14;
  if (e23) return 1;
  if (e13) return 2;
  if (e03) return 3;
  if (e12) return 4;
  if (e02) return 5;
  if (e01) return 6;
  return -1;
}

void switchSegments(Machine& m) {
  if (!m.memMode128) {
    m.EqSeg = -1;
    return;
  }
  int pages[4] = {m.P0, m.P1, m.P2, m.P3};
  for (int k = 0; k < 4; ++k) {
    int s = pages[k] & 15;
    for (int i = 0; i < kPageCells; ++i) {
      m.segB[s][i] = m.memB[kPageCells * k + i];
      m.segA[s][i] = m.memA[kPageCells * k + i];
    }
  }
  // Request tetrads are masked to a segment number so that a corrupt request
  // can never index outside the store.
  m.P3 = m.memB[kCellPageMapRequest] & 15;
  m.P2 = m.memA[kCellPageMapRequest] & 15;
  m.P1 = m.memB[kCellPageMapRequest + 1] & 15;
  m.P0 = m.memA[kCellPageMapRequest + 1] & 15;
  int now[4] = {m.P0, m.P1, m.P2, m.P3};
  for (int k = 0; k < 4; ++k)
    for (int i = 0; i < kPageCells; ++i) {
      m.memB[kPageCells * k + i] = m.segB[now[k]][i];
      m.memA[kPageCells * k + i] = m.segA[now[k]][i];
    }
  m.EqSeg = classifyEqSeg(m.P0, m.P1, m.P2, m.P3);
  m.memB[kCellPageMapRequest] = m.memA[kCellPageMapRequest] = 0;
  m.memB[kCellPageMapRequest + 1] = m.memA[kCellPageMapRequest + 1] = 0;
  mirrored(m, kCellPageMapRequest, 2);
}

void setMemoryMode(Machine& m, int mode128) {
  if (m.memMode128 && !mode128) {
    m.P0 = 12;
    m.P1 = 13;
    m.P2 = 14;
    m.P3 = 15;
    m.EqSeg = -1;
  }
  m.memMode128 = mode128 ? 1 : 0;
}

void clearMemory(Machine& m) {
  for (int a = 0; a < kMemCells; ++a) m.memB[a] = m.memA[a] = 15;
  for (int s = 0; s < kSegments; ++s)
    for (int i = 0; i < kPageCells; ++i) m.segB[s][i] = m.segA[s][i] = 15;
}
