// The 32 K address space: address words, the pages P0..P3 and the segments
// behind them in the 128 K mode, and the mirroring of every write into the
// pages that show the same segment.
#include "core/memory.h"

#include <algorithm>
#include <cstring>

#include "core/machine.h"
#include "core/mirror_partners.h"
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

using mirror_detail::kPartners;
using mirror_detail::PartnerDeltas;

// The cells are copied one by one on purpose: the instruction has just stored
// them one by one, and a wider load over several such stores waits until they
// have all reached the cache. The empty asm keeps the compiler from widening.
[[gnu::always_inline]] inline void copyWithinPage(Machine& m, int addr, int num) {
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

constexpr const char* kPagesErrorCaption = "Tresmo Error detected";
constexpr const char* kFourPagesCaption = "Save in 4 pages detected. STOP?";
constexpr const char* kFourPagesError = " 4 updated Pages not found ";

void pagesNotFound(Machine& m, const char* text) {
  m.overflowLamp = kLampLit;
  m.programMode = 0;
  errorBox(m, text, kPagesErrorCaption);
}

// Everything but a few cells inside one page with the pages known: ranges
// across pages, addresses outside memory, an EqSeg outside the table.
[[gnu::noinline]] void mirrorAcrossPages(Machine& m, int addr, int num);

// A few cells inside one page with the pages known: copied here, true. With at
// most a page of cells from inside memory the last cell cannot overflow, and a
// range past the end of memory ends in "page 4".
[[gnu::always_inline]] inline bool mirrorInOnePage(Machine& m, int addr, int num) {
  const unsigned first = addr, last = first + unsigned(num) - 1;
  if (num < 1 || num > kPageCells || first >= unsigned(kMemCells) || first / kPageCells != last / kPageCells ||
      !mirror_detail::knownEqSeg(m.EqSeg))
    return false;
  m.c_P = m.c_PP = addr / kPageCells;
  copyWithinPage(m, addr, num);
  return true;
}

}  // namespace

namespace {

// The decoded instructions over the partner cells of num cells from addr go.
// The system area's partners lie in pages that show its segment, where no
// instruction is decoded; a range across pages or with the pages unknown
// forgets them all.
[[gnu::always_inline]] inline void forgetPartners(Machine& m, int addr, int num) {
  const unsigned first = addr, last = first + unsigned(num) - 1;
  if (first >= unsigned(kSystemAreaStart) && first < unsigned(kMemCells)) return;
  if (num < 1 || num > kPageCells || first >= unsigned(kMemCells) || first / kPageCells != last / kPageCells ||
      !mirror_detail::knownEqSeg(m.EqSeg)) {
    memoryReplaced(m);
    return;
  }
  const PartnerDeltas& d = kPartners[m.EqSeg][addr / kPageCells];
  for (int k = 0; k < d.count; ++k) cellsWritten(m, addr + d.delta[k], num);
}

}  // namespace

void mirrorWrite(Machine& m, int addr, int num) {
  cellsWritten(m, addr, num);
  forgetPartners(m, addr, num);
  if (!mirrorInOnePage(m, addr, num)) mirrorAcrossPages(m, addr, num);
}

void mirrorCellPair(Machine& m, int addr) {
  cellsWritten(m, addr, 2);
  forgetPartners(m, addr, 2);
  if (!mirrorInOnePage(m, addr, 2)) mirrorAcrossPages(m, addr, 2);
}

void mirrorStoredWord(Machine& m, int addr, int raw) { mirrorStoredWordInline(m, addr, raw); }

namespace {

// A range across pages, piece by piece: one copy for each page it touches.
void mirrorPageByPage(Machine& m, int addr, int num) {
  for (int a = addr, left = num; left > 0;) {
    const int piece = std::min(left, kPageCells - a % kPageCells);
    mirrorWrite(m, a, piece);
    a += piece;
    left -= piece;
  }
}

// The write over four pages (or with the pages unknown) after No: made while
// a program runs with the pages known, refused otherwise.
void writeAfterNo(Machine& m, int addr, int num) {
  if (m.programMode > 0 && mirror_detail::knownEqSeg(m.EqSeg))
    mirrorPageByPage(m, addr, num);
  else
    pagesNotFound(m, kFourPagesError);
}

void mirrorAcrossPages(Machine& m, int addr, int num) {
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
    const std::string text =
        format("Addr1 = %d ,  Num1 = %d ,  Addr1+Num1 = %d .  Updated Pages not found", addr, num - 1, last);
    errorBox(m, text, kPagesErrorCaption);
    return;
  }
  m.c_PP = last / kPageCells;
  if (mirror_detail::knownEqSeg(m.EqSeg) && m.c_PP - m.c_P < 3) return mirrorPageByPage(m, addr, num);
  // Four pages, or an EqSeg outside the table.
  const std::string text = format(
      "PC = %d ,  code B1A1 = %d  B2A2 = %d  c_P = %d, c_PP = %d  Save bytes in 4 pages. STOP?", m.PC, B1A1(m),
      B2A2(m), m.c_P, m.c_PP);
  if (question(m, text, kFourPagesCaption, Buttons::YesNo, Icon::Question) == Answer::Yes) {
    m.programMode = 0;
    return;
  }
  writeAfterNo(m, addr, num);
}

}  // namespace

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
    memoryReplaced(m);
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
  memoryReplaced(m);  // other segments in the pages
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
  memoryReplaced(m);
}

static_assert(kMemCells % kPageCells == 0, "the memory is a whole number of pages");

void clearMemory(Machine& m) {
  // Every cell of the memory and of the segments reads 15: one page is filled
  // and copied over the rest, a block copy that also keeps the clear cheap in
  // the sanitizer builds, where every single store is checked.
  std::fill_n(m.memB, kPageCells, 15);
  const auto copyPageOver = [&](int* to, int cells) {
    for (int done = 0; done < cells; done += kPageCells) std::memcpy(to + done, m.memB, kPageCells * sizeof(int));
  };
  copyPageOver(m.memB + kPageCells, kMemCells - kPageCells);
  copyPageOver(m.memA, kMemCells);
  copyPageOver(&m.segB[0][0], kSegments * kPageCells);
  copyPageOver(&m.segA[0][0], kSegments * kPageCells);
  memoryReplaced(m);
}
