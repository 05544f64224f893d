// What the channel instructions share: the register cells they read, the
// channel buffer through BD, the state byte and the keyboard transfer.
#include "devices/channel/channel_common.h"

#include <algorithm>

#include "core/machine.h"
#include "core/memory.h"
#include "core/register_file.h"

namespace channel {

namespace {
constexpr int kR10 = 10;
}  // namespace

// The channel instructions see memory and registers exactly as the register
// instructions do (every index wrapped at 32768).
int cellByte(const Machine& m, int a) { return readByte(m, a); }
void storeCellByte(Machine& m, int a, int v) { writeByte(m, a, v); }
int regS(const Machine& m, int n) { return S(m, n); }
void setRegS(Machine& m, int n, int v) {
  setS(m, n, v);
  mirrorS(m, n);
}
int rawR(const Machine& m, int n) { return R(m, n); }
int magnitudeR(const Machine& m, int n) { return magnitude(R(m, n)); }

int bufferAddress(Machine& m) {
  int sum = magnitudeR(m, kR10) + readAddressWord(m, kCellBD);
  if (sum > 32767) m.overflowLamp = kLampLit;
  return wrapAddress(sum);
}

void mirrorBlock(Machine& m, int buf, int n) { mirroredWrapped(m, buf, std::min(n, kMemCells)); }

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
  m.quiet.transferActive = 0;
  m.transferUnlimited = 0;
}

void startKeyboardWait(Machine& m) {
  if (m.quiet.transferActive) return;
  m.quiet.transferActive = 1;
  m.transferUnlimited = 1;
  m.ins.transferCount = 0;
}

bool keyboardTransferStep(Machine& m, int buf, int n, int total, int& checkByte) {
  startKeyboardWait(m);
  if (m.terminal.keyBuffer < 0) return false;
  int k = m.terminal.keyBuffer & 255;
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
