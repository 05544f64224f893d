/*
 * Moves channel bytes to and from memory, where each cell holds a byte as two tetrads, and runs
 * keyboard input one key per call. Storing and mirroring are separate steps, so whoever stores
 * single bytes must mirror them afterwards. A keyboard transfer keeps its progress in the machine
 * between calls, and endTransfer has to close it before another can count from zero.
 */
#include "devices/channel_common.h"

#include <algorithm>

#include "core/machine.h"
#include "core/memory.h"

namespace channel {

namespace {
constexpr int kCellS0 = 32528;
constexpr int kCellR0 = 32512;
constexpr int kR10 = 10;
}  // namespace

int cellByte(const Machine& m, int a) {
  a = wrapAddress(a);
  return 16 * m.memB[a] + m.memA[a];
}

void storeCellByte(Machine& m, int a, int v) {
  a = wrapAddress(a);
  m.memB[a] = (v >> 4) & 15;
  m.memA[a] = v & 15;
}

int regS(const Machine& m, int n) { return cellByte(m, kCellS0 + (n & 15)); }

void setRegS(Machine& m, int n, int v) {
  storeCellByte(m, kCellS0 + (n & 15), v);
  mirrored(m, kCellS0 + (n & 15), 1);
}

int rawR(const Machine& m, int n) {
  int a = kCellR0 + 2 * (n & 15);
  return ((cellByte(m, a) << 8) | cellByte(m, a + 1)) & 0xFFFF;
}

int magnitudeR(const Machine& m, int n) { return readAddressWord(m, kCellR0 + 2 * (n & 15)); }

int bufferAddress(Machine& m) {
  // With R10 = 32000 and BD = 1000 the sum is 33000: the lamp lights and the buffer starts at cell
  // 232.
  int sum = magnitudeR(m, kR10) + readAddressWord(m, kCellBD);
  if (sum > 32767) m.overflowLamp = kLampLit;
  return wrapAddress(sum);
}

void mirrorBlock(Machine& m, int buf, int n) {
  if (n <= 0) return;
  n = std::min(n, kMemCells);
  // For buf = 32760 and n = 20 this gives 8 cells, leaving 12 from cell 0. buf must already be
  // wrapped.
  int first = std::min(n, kMemCells - buf);
  mirrored(m, buf, first);
  if (n > first) mirrored(m, 0, n - first);
}

void fillBlock(Machine& m, int buf, int n, int v) {
  for (int i = 0; i < n; ++i) storeCellByte(m, buf + i, v);
  mirrorBlock(m, buf, n);
}

int blockChecksum(const Machine& m, int buf, int n) {
  int x = 0;
  for (int i = 0; i < n; ++i) x ^= cellByte(m, buf + i);
  return 255 - (x & 255);
}

int stateByte(const Machine& m) { return 16 * (m.stateTetradB & 15) + 4 + 8 * (m.terminal.keyReady ? 1 : 0); }

int instructionDevice(const Machine& m) { return 16 * m.B2 + m.A2; }

void endTransfer(Machine& m) {
  m.transferActive = 0;
  m.transferUnlimited = 0;
}

void startKeyboardWait(Machine& m) {
  // Repeated passes return here, which keeps the count of keys already taken.
  if (m.transferActive) return;
  m.transferActive = 1;
  m.transferUnlimited = 1;
  m.ins.transferCount = 0;
}

bool keyboardTransferStep(Machine& m, int buf, int n, int total, int& checkByte) {
  startKeyboardWait(m);
  if (m.terminal.keyBuffer < 0) return false;
  int k = m.terminal.keyBuffer & 255;
  // With total = n + 1 the last key lands in checkByte and never touches the buffer.
  if (m.ins.transferCount < n)
    storeCellByte(m, buf + m.ins.transferCount, k);
  else
    checkByte = k;
  ++m.ins.transferCount;
  m.terminal.keyBuffer = -1;
  m.terminal.keyReady = 0;
  return m.ins.transferCount >= total;
}

}  // namespace channel
