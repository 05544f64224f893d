// INPO and OUTO: one byte between the cell (magnitude of R10) + BD and the
// channel device of the code (channel_devices.h): the terminal, the state
// byte, the always-ready pseudo devices, the printer and the devices that run
// the instruction themselves (the WAV device). A device that does not answer
// makes the instruction wait.
#include "core/machine.h"
#include "core/memory.h"
#include "core/x_register.h"
#include "devices/channel/channel_common.h"
#include "devices/channel_devices.h"
#include "instructions/handlers.h"

using namespace channel;

namespace {

// A device that is not ready: the instruction stays and runs again.
void notReady(Machine& m) {
  m.waitLamp = kLampLit;
  m.screenChanged = 1;
  m.host->sleepMs(10);
}

void storeInput(Machine& m, int cell, int v) {
  storeCellByte(m, cell, v);
  mirrored(m, cell, 1);
  m.PC += 2;
  endTransfer(m);
}

// A byte the device took: the program goes on after the instruction.
void outputTaken(Machine& m) {
  m.PC += 2;
  m.ins.deviceCode = 0;
}

}  // namespace

void op::outo(Machine& m) {
  endEntry(m);
  m.ins.deviceCode = instructionDevice(m);
  const int cell = bufferAddress(m);
  m.ins.channelByte = cellByte(m, cell);
  const int code = m.ins.deviceCode;
  const ChannelDeviceRow& d = channelDevice(code);
  switch (d.device) {
    case ChannelDevice::AllOnes:
      // A byte other than 255 is refused without the redraw of a device that is not there.
      if (d.send(m, m.ins.channelByte / 16, m.ins.channelByte % 16)) {
        m.PC += 2;
      } else {
        m.waitLamp = kLampLit;
        m.host->sleepMs(10);
      }
      m.ins.deviceCode = 0;
      return;
    case ChannelDevice::StateByte:
    case ChannelDevice::ReadyDevice:
      // OUTO finds these two only while the terminal is on line.
      if (m.terminal.onLine > 0) return outputTaken(m);
      break;
    case ChannelDevice::PrinterControl:
      // A single control byte is taken and dropped.
      if (channelDevicePresent(m, d)) return outputTaken(m);
      break;
    default:
      if (d.byteOutput) {
        if (d.byteOutput(m, code, cell)) return;
        break;
      }
      if (channelDevicePresent(m, d) && d.send && d.send(m, m.memB[cell], m.memA[cell])) return outputTaken(m);
      break;
  }
  notReady(m);
}

void op::inpo(Machine& m) {
  endEntry(m);
  m.ins.deviceCode = instructionDevice(m);
  m.waitLamp = kLampDark;
  const int cell = bufferAddress(m);
  const int code = m.ins.deviceCode;
  const ChannelDeviceRow& d = channelDevice(code);
  if (d.byteInput && d.byteInput(m, code, cell)) return;
  m.waitLamp = kLampLit;
  if (d.device == ChannelDevice::AllOnes || d.device == ChannelDevice::ReadyDevice ||
      d.device == ChannelDevice::StateByte) {
    storeInput(m, cell, d.device == ChannelDevice::StateByte ? stateByte(m) : 255);
    m.waitLamp = kLampDark;
    return;
  }
  if (m.terminal.onLine == 0) m.host->sleepMs(10);
  if (d.device == ChannelDevice::Terminal) {
    if (m.terminal.keyBuffer != -1) {
      storeInput(m, cell, m.terminal.keyBuffer & 255);
      m.terminal.keyBuffer = -1;
      m.terminal.keyReady = 0;
      m.waitLamp = kLampDark;
    } else {
      m.screenChanged = 1;
      startKeyboardWait(m);
    }
    return;
  }
  m.screenChanged = 1;
  endTransfer(m);
  m.host->sleepMs(10);
}
