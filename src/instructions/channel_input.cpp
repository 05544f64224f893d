// INPS: channel input of S9 bytes into the buffer at R10 + BD, from the
// terminal keyboard (over as many passes as there are keys to wait for) or
// from the state byte and the all-ones device. The A-mode channel
// instructions are not supported: they wait on themselves for ever.
#include "instructions/channel_input.h"

#include "core/indicator.h"
#include "core/machine.h"
#include "core/memory.h"
#include "core/x_register.h"
#include "devices/channel/channel_common.h"
#include "devices/channel_devices.h"
#include "instructions/handlers.h"

using namespace channel;

namespace {

constexpr int kByteCountS = 9;

// An input channel instruction that finished: the program goes on after it.
void inputDone(Machine& m) {
  m.waitLamp = kLampDark;
  m.PC += 2;
  endTransfer(m);
}

void modeAWait(Machine& m) {
  for (int i = 0; i < 16; ++i) m.display.indicatorLine1[i] = m.display.indicatorLine2[i] = kGlyphBlank;
  m.ins.deviceCode = 2;
  m.ins.channelByte = 0;
  m.waitLamp = kLampLit;
  m.screenChanged = 1;
  m.host->sleepMs(40);
}

}  // namespace

void op::inps(Machine& m) {
  endEntry(m);
  const int n = regS(m, kByteCountS);
  if (n == 0) {
    m.PC += 2;
    endTransfer(m);
    return;
  }
  const int buf = bufferAddress(m);
  const int device = instructionDevice(m);
  m.ins.deviceCode = device;
  m.waitLamp = kLampLit;
  const ChannelDeviceRow& d = channelDevice(device);
  if (d.device == ChannelDevice::StateByte || d.device == ChannelDevice::AllOnes) {
    fillBlock(m, buf, n, d.device == ChannelDevice::StateByte ? stateByte(m) : 255);
    m.ins.deviceCode = 0;
    inputDone(m);
    return;
  }
  if (d.device == ChannelDevice::Terminal && channelDevicePresent(m, d)) {
    int unusedCheck = 0;
    if (keyboardTransferStep(m, buf, n, n, unusedCheck)) {
      inputDone(m);
      mirrorBlock(m, buf, n);
    }
    return;
  }
  // A device that does not answer, or the terminal off line: wait here.
  endTransfer(m);
  m.host->sleepMs(40);
}

void op::inpas(Machine& m) { modeAWait(m); }
void op::outas(Machine& m) { modeAWait(m); }
void op::inpasv(Machine& m) { modeAWait(m); }
void op::outasv(Machine& m) { modeAWait(m); }
void op::inpar(Machine& m) { modeAWait(m); }
void op::outar(Machine& m) { modeAWait(m); }
void op::inparv(Machine& m) { modeAWait(m); }
void op::outarv(Machine& m) { modeAWait(m); }

namespace {

bool terminalCode(int code) { return channelDevice(code).device == ChannelDevice::Terminal; }

// Input from the terminal by the instruction at PC (block inputs and INPO from
// device 241, or the word-wise INPOWS / INPOWC when their device is the terminal).
bool terminalInputAtPC(const Machine& m) {
  const int pc = wrapAddress(m.PC), next = wrapAddress(m.PC + 1);
  const int B1 = m.memB[pc], A1 = m.memA[pc];
  const int device = 16 * m.memB[next] + m.memA[next];
  if (B1 == 15) return (A1 == 0 || A1 == 2 || A1 == 4 || A1 == 6) && terminalCode(device);
  if (B1 == 14 && A1 == 0) return terminalCode(device);  // INPO
  if (B1 == 4 && A1 == 12 && m.memB[next] == 14) {
    if (m.memA[next] == 6) return terminalCode(regS(m, 2));
    if (m.memA[next] == 4) return terminalCode(m.ins.deviceCode);
  }
  return false;
}

}  // namespace

// The input instruction has run at least once and stayed on itself.
bool waitingForTerminalKey(const Machine& m) {
  return m.machineRunning == 1 && m.terminal.keyBuffer < 0 && m.terminal.transmitMode == 0 &&
         m.lastPC == m.PC && terminalInputAtPC(m);
}
