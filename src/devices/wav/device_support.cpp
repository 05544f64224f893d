// What the WAV device's commands and its m-code reader share: the boxes the
// device shows, stopping the machine, and storing a byte for INPO.
#include "core/machine.h"
#include "core/memory.h"
#include "core/notice.h"
#include "devices/channel/channel_common.h"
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
