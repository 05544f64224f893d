// LOAD-R and SAVE-R: blocks of 256 cells between lines of underscores.
#include <algorithm>
#include <cstring>

#include "core/machine.h"
#include "core/memory.h"
#include "core/notice.h"
#include "core/text.h"
#include "core/x_register.h"
#include "tape/tape_checks.h"
#include "tape/tape_instructions.h"
#include "tape/tape_io.h"
#include "tape/tape_text.h"

namespace {

constexpr int kBlockCells = 256;
constexpr int kWriteLimit = 100000000;

// Blocks run on past cell 32767 into cell 0; each part is mirrored on its own.
void mirrorBlock(Machine& m, int start, int count) {
  const int first = std::min(count, kMemCells - start);
  mirrored(m, start, first);
  if (count > first) mirrored(m, 0, count - first);
}

void failLoad(Machine& m) {
  m.tapeLamp = kLampLit;
  m.screenChanged = 1;
  m.host->sleepMs(2);
}

// Offset of the first c in the bytes [p, p + n) of a window at pos, or -1.
int64_t find(const TapeReader::View& v, int64_t pos, int from, char c) {
  if (v.n <= from) return -1;
  const void* hit = std::memchr(v.p + from, c, static_cast<size_t>(v.n - from));
  return hit ? pos + (static_cast<const char*>(hit) - v.p) : -1;
}

}  // namespace

namespace {

// The tape must be open, named .txt and hold a block's worth of text at dwC.
bool tapeHoldsABlock(Machine& m) {
  TapeState& t = m.tape;
  if (!t.openedFileIn) {
    m.tapeLamp = kLampLit;
    m.overflowLamp = kLampLit;
    m.screenChanged = 1;
    m.host->sleepMs(10);
    return false;
  }
  if (!checkTxtName(m)) {
    failLoad(m);
    dropTape(m);
    return false;
  }
  refreshFileSize(m);
  if (t.FileSize < 512) {
    failLoad(m);
    return false;
  }
  if (t.dwC + 256 > t.FileSize) {
    failLoad(m);
    notice(m, m.detectRare, "OM.  Near of EOF in LOAD-R detected. Show again?", [&] {
      return format("PC = %d ,  code B1A1 = %d  B2A2 = %d  dwC = %lld .   Show again?", m.PC, B1A1(m), B2A2(m),
                    static_cast<long long>(t.dwC));
    });
    return false;
  }
  return true;
}

// The opening line. Without an underscore the tape creeps forward, so that
// repeated LOAD-Rs pass over text that holds no block.
bool passOpeningLine(Machine& m, TapeReader& reader) {
  TapeState& t = m.tape;
  TapeReader::View v = reader.window(t.dwC, 256);
  int64_t at = v.n > 0 ? find(v, t.dwC, 0, '_') : -1;
  if (at < 0) {
    const int got = std::max(v.n, 0);
    t.dwC += got > 4 ? got - 4 : got / 2;
    m.tapeLamp = kLampLit;
    m.host->sleepMs(2);
    return false;
  }
  t.dwC = at + 1;
  v = reader.window(t.dwC, 256);
  at = v.n > 0 ? find(v, t.dwC, 0, '\n') : -1;
  if (at < 0) {
    const int got = std::max(v.n, 0);
    t.dwC += got > 4 ? got - 4 : got;
    m.host->sleepMs(2);
    return false;
  }
  t.dwC = at + 1;
  if (checkRecordStart(m, t.dwC) != 0) {
    failLoad(m);
    return false;
  }
  return true;
}

// The start cell from Rn. LOAD-R 15 first brings R15 up to date with PC + 1.
int blockStartCell(Machine& m) {
  const int n = m.A2 & 15;
  if (n == 15) {
    int pc = m.PC + 1;
    while (pc > 32767) {
      pc -= 32768;
      m.overflowLamp = kLampLit;
    }
    while (pc < 0) {
      pc += 32768;
      m.overflowLamp = kLampLit;
    }
    writeAddressWord(m, kCellPCWord, pc, m.programMode);
    mirrored(m, kCellPCWord, 2);
  }
  return readAddressWord(m, kCellR + 2 * n);
}

struct BlockCodes {
  int count = 0;
  bool badCode = false;
  TapeReader::View last{};  // the window of the last number read
  ParsedNumber number;      // the last number read
};

// Up to 256 codes into the cells from start (not mirrored yet).
BlockCodes readBlockCodes(Machine& m, TapeReader& reader, int start) {
  TapeState& t = m.tape;
  BlockCodes r;
  while (t.dwC < t.FileSize && r.count < kBlockCells) {
    r.last = reader.window(t.dwC, kNumberWindow);
    r.number = r.last.n > 0 ? parseNumber(r.last.p, r.last.n) : ParsedNumber{};
    const int code = truncToCode(r.number.value + 1e-13);
    if (!validCode(code)) {
      r.badCode = true;
      return r;
    }
    const int a = wrapAddress(start + r.count);
    m.memB[a] = code / 100;
    m.memA[a] = code % 100;
    ++r.count;
    t.dwC += r.number.length + 1;
  }
  return r;
}

// The closing line: its underscore must stand in the rest of the last number
// window; dwC then lands three characters into the next line.
void passClosingLine(Machine& m, TapeReader& reader, const BlockCodes& r) {
  TapeState& t = m.tape;
  const int64_t lastPos = t.dwC - r.number.length - 1;
  int64_t at = find(r.last, lastPos, r.number.length, '_');
  if (at < 0) {
    failLoad(m);
    return;
  }
  t.dwC = at + 5;
  TapeReader::View v = reader.window(t.dwC, 128);
  at = v.n > 0 ? find(v, t.dwC, 0, '\n') : -1;
  if (at < 0) {
    failLoad(m);
    return;
  }
  t.dwC = at + 4;
}

}  // namespace

void op::loadr(Machine& m) {
  endEntry(m);
  if (!tapeHoldsABlock(m)) return;
  m.tape.tapeReady = 1;
  TapeReader reader(m);
  if (!passOpeningLine(m, reader)) return;
  const int start = blockStartCell(m);
  const BlockCodes r = readBlockCodes(m, reader, start);
  if (r.badCode) {
    // Nothing is mirrored; the decoded instructions over the cells stored go.
    const int first = std::min(r.count, kMemCells - start);
    cellsWritten(m, start, first);
    if (r.count > first) cellsWritten(m, 0, r.count - first);
    return failLoad(m);
  }
  if (r.count < kBlockCells) {
    failLoad(m);
    notice(m, m.detectRare, "OM.  No 256 bytes in LOAD-R detected. Show again?", [&] {
      return format("PC = %d ,  code B1A1 = %d  B2A2 = %d  m = %d .   Show again?", m.PC, B1A1(m), B2A2(m), r.count);
    });
    mirrorBlock(m, start, r.count);
    return;
  }
  passClosingLine(m, reader, r);
  mirrorBlock(m, start, kBlockCells);
}

void op::saver(Machine& m) {
  m.entryActive = 0;
  m.ins.entryDigits = 0;
  m.ins.entryPoint = -1;
  TapeState& t = m.tape;
  if (!t.openedFileIn) {
    m.tapeLamp = kLampLit;
    m.host->sleepMs(10);
    return;
  }
  if (!checkTxtName(m)) {
    m.tapeLamp = kLampLit;
    dropTape(m);
    return;
  }
  const int n = m.A2 & 15;
  const int start = n == 15 ? wrapAddress(m.PC + 1) : readAddressWord(m, kCellR + 2 * n);
  t.tapeReady = 1;

  std::string block = kBlockLine;
  for (int i = 0; i < kBlockCells; ++i) {
    const int a = wrapAddress(start + i);
    const int B = m.memB[a], A = m.memA[a];
    if (B < 0 || B > 15 || A < 0 || A > 15) {
      m.overflowLamp = kLampLit;
      return;
    }
    block += codeLine(100 * B + A);
  }
  block += kBlockLine;
  if (!writeTape(m, block)) {
    // The file refused the block: nothing may pass as saved.
    m.tapeLamp = kLampLit;
    t.tapeReady = 0;
    return;
  }
  if (t.dwC > kWriteLimit) {
    m.overflowLamp = kLampLit;
    m.tapeLamp = kLampLit;
    t.tapeReady = 0;
    t.tapeRunning = 0;
    m.programMode = 0;
    m.host->sleepMs(10);
    m.screenChanged = 1;
  }
}
