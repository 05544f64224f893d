// Block channel instructions: OUTS, OUTR and their V forms send a block from
// the buffer at R10 + BD to a device (the V forms add a check byte); INPSV,
// INPR and INPRV receive one (the V forms compare a received check byte).
// S forms count in S9, R forms in R12. Each instruction moves PC itself and
// stays on itself while the device is not ready.
#include "core/indicator.h"
#include "core/machine.h"
#include "core/x_register.h"
#include "devices/channel/channel_common.h"
#include "devices/channel_devices.h"
#include "instructions/handlers.h"

using namespace channel;

namespace {

enum class Count { S9, R12 };

struct Form {
  Count count;
  bool check;  // V form: a check byte follows the block
};

constexpr int kByteCountS = 9;
constexpr int kByteCountR = 12;

int byteCount(const Machine& m, Count c) {
  return c == Count::S9 ? regS(m, kByteCountS) : magnitudeR(m, kByteCountR);
}

void blankBothLines(Machine& m) {
  m.screenChanged = 1;
  blankLine1(m);
  blankLine2(m);
}

// A count of 0 ends the instruction at once; a V form lights the lamp.
bool emptyBlock(Machine& m, const Form& f, int n, bool input) {
  if (n != 0) return false;
  m.PC += 2;
  if (input) endTransfer(m);
  if (f.check) m.overflowLamp = kLampLit;
  return true;
}

void outputDone(Machine& m) {
  m.waitLamp = kLampDark;
  m.ins.deviceCode = 0;
  m.PC += 2;
}

// Steps that an output not ready takes before its 40 ms pause.
enum class NotReady { Redraw, RedrawAndBlank, Nothing };

void blockOutput(Machine& m, const Form& f, NotReady notReady, bool keepsTerminalCode) {
  endEntry(m);
  const int n = byteCount(m, f.count);
  if (emptyBlock(m, f, n, false)) return;
  const int buf = bufferAddress(m);
  const int device = instructionDevice(m);
  m.ins.deviceCode = device;
  m.waitLamp = kLampLit;
  m.ins.transferCount = 0;

  const ChannelDeviceRow& d = channelDevice(device);
  if (d.device == ChannelDevice::AllOnes) {
    // The device takes only bytes of all ones; any other byte starts the
    // whole block again on the next pass.
    for (int i = 0; i < n; ++i) {
      m.ins.channelByte = cellByte(m, buf + i);
      if (!d.send(m, m.ins.channelByte / 16, m.ins.channelByte % 16)) {
        m.ins.deviceCode = 0;
        if (notReady != NotReady::Redraw) blankBothLines(m);
        m.host->sleepMs(40);
        return;
      }
    }
    outputDone(m);
    return;
  }
  if (d.device == ChannelDevice::StateByte || d.device == ChannelDevice::ReadyDevice) {
    outputDone(m);
    return;
  }
  if (d.send && !d.byteOutput && channelDevicePresent(m, d)) {
    // The checksum only when the block goes out: a program waiting for a
    // device that is not ready repeats this instruction on every pass.
    const int checkByte = f.check ? blockChecksum(m, buf, n) : 0;
    auto send = [&](int byte) {
      m.ins.channelByte = byte;
      d.send(m, byte / 16, byte % 16);  // a byte the device refuses is not sent again
    };
    for (int i = 0; i < n; ++i) send(cellByte(m, buf + i));
    if (f.check) send(checkByte);
    outputDone(m);
    if (d.device == ChannelDevice::Terminal) {
      m.screenChanged = 1;
      if (keepsTerminalCode) m.ins.deviceCode = kTerminal;
    }
    return;
  }
  if (notReady == NotReady::Redraw) m.screenChanged = 1;
  if (notReady == NotReady::RedrawAndBlank) blankBothLines(m);
  m.host->sleepMs(40);
}

void compareCheck(Machine& m, int buf, int n, int received) {
  if (received != blockChecksum(m, buf, n)) m.overflowLamp = kLampLit;
}

void inputDone(Machine& m, const Form& f, int buf, int n, int received) {
  endTransfer(m);
  m.waitLamp = kLampDark;
  if (f.check) compareCheck(m, buf, n, received);
  m.PC += 2;
  mirrorBlock(m, buf, n);
}

void blockInput(Machine& m, const Form& f) {
  endEntry(m);
  const int n = byteCount(m, f.count);
  if (emptyBlock(m, f, n, true)) return;
  const int buf = bufferAddress(m);
  const int device = instructionDevice(m);
  m.ins.deviceCode = device;
  m.waitLamp = kLampLit;

  const ChannelDeviceRow& d = channelDevice(device);
  if (d.device == ChannelDevice::StateByte || d.device == ChannelDevice::AllOnes) {
    const int byte = d.device == ChannelDevice::StateByte ? stateByte(m) : 255;
    for (int i = 0; i < n; ++i) storeCellByte(m, buf + i, byte);
    m.ins.deviceCode = 0;
    inputDone(m, f, buf, n, byte);
    return;
  }
  if (d.device == ChannelDevice::Terminal && channelDevicePresent(m, d)) {
    int received = 0;
    if (keyboardTransferStep(m, buf, n, f.check ? n + 1 : n, received)) inputDone(m, f, buf, n, received);
    return;
  }
  endTransfer(m);
  if (f.check) blankBothLines(m);
  m.host->sleepMs(40);
}

constexpr Form kOUTS{Count::S9, false}, kOUTSV{Count::S9, true}, kOUTR{Count::R12, false},
    kOUTRV{Count::R12, true};

}  // namespace

void op::outs(Machine& m) { blockOutput(m, kOUTS, NotReady::Redraw, false); }
void op::outsv(Machine& m) { blockOutput(m, kOUTSV, NotReady::RedrawAndBlank, true); }
void op::outr(Machine& m) { blockOutput(m, kOUTR, NotReady::Nothing, false); }
void op::outrv(Machine& m) { blockOutput(m, kOUTRV, NotReady::RedrawAndBlank, false); }

void op::inpsv(Machine& m) { blockInput(m, {Count::S9, true}); }
void op::inpr(Machine& m) { blockInput(m, {Count::R12, false}); }
void op::inprv(Machine& m) { blockInput(m, {Count::R12, true}); }
