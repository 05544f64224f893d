// The word-wise channel instructions of group 4 (one byte through S3 to or
// from the device in S2 or the current device), LNCN, PAUSER, WTRT and the
// graphic device instructions GR. A transfer that succeeds skips the next
// two-byte instruction (the program's jump back to the channel instruction).
#include "core/indicator.h"
#include "core/machine.h"
#include "core/notice.h"
#include "core/x_register.h"
#include "devices/channel/channel_common.h"
#include "devices/channel_devices.h"
#include "instructions/handlers.h"

using namespace channel;

namespace {

constexpr int kDeviceS = 2;  // S2: device code
constexpr int kByteS = 3;    // S3: the byte
constexpr int kR10 = 10;

// The output of OUTOWS and OUTOWC: the byte of S3 to the current device.
// OUTOWC keeps the device code where the terminal or the all-ones device
// answered, and where nothing did.
enum class Word { S, C };

void wordOutput(Machine& m, Word form) {
  const bool s = form == Word::S;
  const int byte = m.ins.channelByte;
  const ChannelDeviceRow& d = channelDevice(m.ins.deviceCode);
  const bool present = channelDevicePresent(m, d);
  bool done = false;
  switch (d.device) {
    case ChannelDevice::AllOnes:
    case ChannelDevice::Terminal:
      if (d.device == ChannelDevice::Terminal && !present) break;
      if (s) m.ins.deviceCode = 0;
      done = d.send(m, byte / 16, byte % 16);
      break;
    case ChannelDevice::StateByte:
    case ChannelDevice::ReadyDevice:
      m.ins.deviceCode = 0;
      done = true;
      break;
    case ChannelDevice::PrinterControl:
      // A single control byte is taken and dropped.
      if (present) {
        m.ins.deviceCode = 0;
        done = true;
      }
      break;
    default:
      if (present && d.send && !d.byteOutput && d.send(m, byte / 16, byte % 16)) {
        m.ins.deviceCode = 0;
        done = true;
      }
      break;
  }
  if (done) {
    m.PC += 2;
    return;
  }
  if (s) m.ins.deviceCode = 0;
  if (!m.terminal.onLine) {
    m.screenChanged = 1;
    m.host->sleepMs(10);
    if (s) m.waitLamp = kLampLit;
  }
}

void inputAnswered(Machine& m, int byte, bool clearDevice) {
  setRegS(m, kByteS, byte);
  m.PC += 4;
  endTransfer(m);
  if (clearDevice) m.ins.deviceCode = 0;
}

void wordInput(Machine& m, Word form) {
  const bool s = form == Word::S;
  const ChannelDeviceRow& d = channelDevice(m.ins.deviceCode);
  if (d.device == ChannelDevice::AllOnes || (s && d.device == ChannelDevice::ReadyDevice)) {
    inputAnswered(m, 255, s);
    return;
  }
  const bool printer = d.device == ChannelDevice::PrinterData || d.device == ChannelDevice::PrinterControl;
  if (s && printer && channelDevicePresent(m, d)) {
    inputAnswered(m, 0, s);
    return;
  }
  if (d.device == ChannelDevice::StateByte) {
    inputAnswered(m, stateByte(m), s);
    return;
  }
  if (!m.terminal.onLine) {
    m.waitLamp = kLampLit;
    m.host->sleepMs(10);
    m.screenChanged = 1;
  }
  if (d.device != ChannelDevice::Terminal) {
    m.PC += 2;
    if (s) m.ins.deviceCode = 0;
    endTransfer(m);
    m.screenChanged = 1;
    m.host->sleepMs(10);
    return;
  }
  if (m.terminal.keyBuffer >= 0) {
    const int key = m.terminal.keyBuffer & 255;
    m.terminal.keyBuffer = -1;
    m.terminal.keyReady = 0;
    m.waitLamp = kLampDark;
    inputAnswered(m, key, s);
    return;
  }
  if (!m.quiet.transferActive) {
    // Wait for a key at most R10 / 50 ms; the run loop then goes on at P + 2.
    m.transferLimit = static_cast<uint32_t>(rawR(m, kR10) / 50);
    m.quiet.transferActive = 1;
    m.transferUnlimited = 0;
    m.waitLamp = kLampLit;
    m.transferStart = m.host->tickCount();
  }
}

void graphicOutput(Machine& m, int device) {
  endEntry(m);
  m.ins.deviceCode = device;
  m.ins.channelByte = 16 * m.B2 + m.A2;
  m.waitLamp = kLampLit;
  blankLine2(m);
  blankLine1(m);
  m.screenChanged = 1;
  m.host->sleepMs(10);
}

}  // namespace

// GR: the graphic device is not present; the instruction waits on itself.
void op::gr(Machine& m) { graphicOutput(m, m.A1 == 9 ? 4 : 5); }

// SETPER: the peripheral set-up is not emulated; only the lamp lights (for the
// true code: a B2 cell above 15 selects this row by its low bits only).
void op::setper(Machine& m) {
  if (m.B2 == 14) m.overflowLamp = kLampLit;
}

void op::lncn(Machine& m) {
  endEntry(m);
  m.ins.deviceCode = regS(m, kDeviceS);
}

void op::pauser(Machine& m) {
  endEntry(m);
  blankLine2(m);
  blankLine1(m);
  m.screenChanged = 1;
  unsigned ms = 4;
  if (m.pauserUsesR10) {
    unsigned v = static_cast<unsigned>(rawR(m, kR10) / 50);
    if (v >= 5) ms = v;
  }
  m.host->sleepMs(ms);
}

void op::wtrt(Machine& m) {
  endEntry(m);
  m.host->sleepMs(2);
  detectedNotice(m, "Command WTRT detected. Show again?");
}

void op::outows(Machine& m) {
  endEntry(m);
  m.waitLamp = kLampDark;
  m.ins.deviceCode = regS(m, kDeviceS);
  m.ins.channelByte = regS(m, kByteS);
  wordOutput(m, Word::S);
}

void op::outowc(Machine& m) {
  endEntry(m);
  if (m.xyTablo) {
    m.screenChanged = 1;
    m.showWhileRunning = 1;
    m.showCountdown = 100;
    showYXAndPresent(m, 10);
  }
  m.waitLamp = kLampDark;
  m.ins.channelByte = regS(m, kByteS);
  wordOutput(m, Word::C);
}

void op::inpows(Machine& m) {
  endEntry(m);
  m.waitLamp = kLampDark;
  m.ins.deviceCode = regS(m, kDeviceS);
  wordInput(m, Word::S);
}

void op::inpowc(Machine& m) {
  endEntry(m);
  m.waitLamp = kLampDark;
  wordInput(m, Word::C);
}
