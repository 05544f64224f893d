// INPO and OUTO on the device codes of the WAV device: 170..173 are its four
// parameter registers, 174 takes commands (OUTO) and delivers the bits of
// the m-code reader (INPO). While the device is off the codes are not
// answered here and the instruction waits like any device that is not ready.
#include "core/machine.h"
#include "devices/wav/wav_device.h"
#include "devices/wav/wav_internal.h"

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
