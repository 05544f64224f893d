// LOAD-R and SAVE-R: blocks of 256 cells between lines of underscores.
#include <algorithm>
#include <cstring>

#include "core/handlers.h"
#include "core/machine.h"
#include "core/memory.h"
#include "core/notice.h"
#include "core/text.h"
#include "instructions/x_register.h"
#include "tape/tape_checks.h"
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

void op::loadr(Machine& m) {
  endEntry(m);
  TapeState& t = m.tape;
  if (!t.openedFileIn) {
    m.tapeLamp = kLampLit;
    m.overflowLamp = kLampLit;
    m.screenChanged = 1;
    m.host->sleepMs(10);
    return;
  }
  if (!checkTxtName(m)) {
    failLoad(m);
    dropTape(m);
    return;
  }
  refreshFileSize(m);
  if (t.FileSize < 512) return failLoad(m);
  if (t.dwC + 256 > t.FileSize) {
    failLoad(m);
    notice(m, m.detectRare, "OM.  Near of EOF in LOAD-R detected. Show again?",
           format("PC = %d ,  code B1A1 = %d  B2A2 = %d  dwC = %d .   Show again?", m.PC, m.B1A1, m.B2A2,
                  t.dwC));
    return;
  }
  t.tapeReady = 1;
  TapeReader reader(m);

  // The opening line. Without an underscore the tape creeps forward, so that
  // repeated LOAD-Rs pass over text that holds no block.
  TapeReader::View v = reader.window(t.dwC, 256);
  int64_t at = v.n > 0 ? find(v, t.dwC, 0, '_') : -1;
  if (at < 0) {
    const int got = std::max(v.n, 0);
    t.dwC += got > 4 ? got - 4 : got / 2;
    m.tapeLamp = kLampLit;
    m.host->sleepMs(2);
    return;
  }
  t.dwC = static_cast<int>(at + 1);
  v = reader.window(t.dwC, 256);
  at = v.n > 0 ? find(v, t.dwC, 0, '\n') : -1;
  if (at < 0) {
    const int got = std::max(v.n, 0);
    t.dwC += got > 4 ? got - 4 : got;
    m.host->sleepMs(2);
    return;
  }
  t.dwC = static_cast<int>(at + 1);
  if (checkRecordStart(m, t.dwC) != 0) return failLoad(m);

  // The start cell. LOAD-R 15 first brings R15 up to date with PC + 1.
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
  const int start = readAddressWord(m, kCellR + 2 * n);

  int count = 0;
  TapeReader::View last{};
  ParsedNumber number;
  while (t.dwC < t.FileSize && count < kBlockCells) {
    last = reader.window(t.dwC, kNumberWindow);
    number = last.n > 0 ? parseNumber(last.p, last.n) : ParsedNumber{};
    const int code = truncToCode(number.value + 1e-13);
    if (!validCode(code)) return failLoad(m);  // nothing is mirrored
    const int a = wrapAddress(start + count);
    m.memB[a] = code / 100;
    m.memA[a] = code % 100;
    ++count;
    t.dwC += number.length + 1;
  }
  if (count < kBlockCells) {
    failLoad(m);
    notice(m, m.detectRare, "OM.  No 256 bytes in LOAD-R detected. Show again?",
           format("PC = %d ,  code B1A1 = %d  B2A2 = %d  m = %d .   Show again?", m.PC, m.B1A1, m.B2A2,
                  count));
    mirrorBlock(m, start, count);
    return;
  }

  // The closing line: its underscore must stand in the rest of the last
  // number window; dwC then lands three characters into the next line.
  const int64_t lastPos = t.dwC - number.length - 1;
  at = find(last, lastPos, number.length, '_');
  if (at < 0) {
    failLoad(m);
    mirrorBlock(m, start, kBlockCells);
    return;
  }
  t.dwC = static_cast<int>(at + 5);
  v = reader.window(t.dwC, 128);
  at = v.n > 0 ? find(v, t.dwC, 0, '\n') : -1;
  if (at < 0) {
    failLoad(m);
    mirrorBlock(m, start, kBlockCells);
    return;
  }
  t.dwC = static_cast<int>(at + 4);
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
