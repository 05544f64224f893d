// INPO and OUTO on the device codes of the WAV device: 170..173 are its four
// parameter registers, 174 takes commands (OUTO) and delivers the bits of
// the m-code reader (INPO). While the device is off the codes are not
// answered here and the instruction waits like any device that is not ready.
#include "core/machine.h"
#include "core/memory.h"
#include "core/notice.h"
#include "devices/channel/channel_common.h"
#include "devices/wav/wav_device.h"
#include "devices/wav/wav_internal.h"

void deviceMessage(Machine& m, const std::string& text, const std::string& caption, bool blank) {
  if (blank) blankFrame(m);
  m.host->messageBox(text, caption, Buttons::Ok, Icon::None);
}

bool deviceQuestion(Machine& m, const std::string& text, const std::string& caption) {
  blankFrame(m);
  return m.host->messageBox(text, caption, Buttons::YesNo, Icon::None) == Answer::Yes;
}

void stopMachine(Machine& m) {
  m.machineRunning = 0;
  m.programMode = 0;
}

void storeDeviceByte(Machine& m, int cell, int v) {
  channel::storeCellByte(m, cell, v & 255);
  mirrored(m, cell & 0x7FFF, 1);
  m.PC += 2;
  channel::endTransfer(m);
}

bool wavOutput(Machine& m, int code, int cell) {
  if (!m.wavDeviceOn || code < kWavParamFirst || code > kWavCommandCode) return false;
  const int v = m.ins.channelByte;
  if (code < kWavCommandCode) {
    m.wav.wavParam[code - kWavParamFirst] = v;
    m.PC += 2;
    m.ins.deviceCode = 0;
    return true;
  }
  m.wav.wavCommand = v;
  if (v < 1 || v > 16) {
    m.PC += 2;
    m.ins.deviceCode = 0;
    return true;
  }
  wavCommand(m, v);
  return true;
}

bool wavInput(Machine& m, int code, int cell) {
  if (!m.wavDeviceOn || code < kWavParamFirst || code > kWavCommandCode) return false;
  if (code == kWavCommandCode)
    mcodeReader(m, cell);
  else
    storeDeviceByte(m, cell, m.wav.wavParam[code - kWavParamFirst] & 255);
  return true;
}
