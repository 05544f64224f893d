// INPO and OUTO: one byte between the cell (magnitude of R10) + BD and a
// channel device: the terminal, the state byte, the always-ready pseudo
// devices and the printer. The emulator's own WAV device (codes 170..174)
// answers only while it is switched on, which this build does not offer, so
// those codes wait like any device that is not ready.
#include "core/handlers.h"
#include "core/machine.h"
#include "core/memory.h"
#include "devices/channel_common.h"
#include "devices/printer.h"
#include "devices/terminal/terminal_screen.h"
#include "instructions/x_register.h"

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

}  // namespace

void op::outo(Machine& m) {
  endEntry(m);
  m.ins.deviceCode = instructionDevice(m);
  const int cell = bufferAddress(m);
  m.ins.channelByte = cellByte(m, cell);
  const int code = m.ins.deviceCode;
  const bool online = m.terminal.onLine > 0;
  if (code == kTerminal && online) {
    putTerminalChar(m, m.ins.channelByte);
    m.PC += 2;
    m.screenChanged = 1;
    m.ins.deviceCode = 0;
    return;
  }
  if ((code == kStateByte || code == kReadyDevice) && online) {
    m.PC += 2;
    m.ins.deviceCode = 0;
    return;
  }
  if (code == kAllOnes) {
    if (m.ins.channelByte == 255) {
      m.PC += 2;
    } else {
      m.waitLamp = kLampLit;
      m.host->sleepMs(10);
    }
    m.ins.deviceCode = 0;
    return;
  }
  if (m.printer.printerFileOpen && m.printer.printerOn) {
    if (code == kPrinterControl) {
      m.PC += 2;
      m.ins.deviceCode = 0;
      return;
    }
    if (code == kPrinterData && printByte(m, m.memB[cell], m.memA[cell])) {
      m.PC += 2;
      m.ins.deviceCode = 0;
      return;
    }
  }
  notReady(m);
}

void op::inpo(Machine& m) {
  endEntry(m);
  m.ins.deviceCode = instructionDevice(m);
  m.waitLamp = kLampLit;
  const int cell = bufferAddress(m);
  const int code = m.ins.deviceCode;
  if (code == kAllOnes || code == kReadyDevice) {
    storeInput(m, cell, 255);
    m.waitLamp = kLampDark;
    return;
  }
  if (code == kStateByte) {
    storeInput(m, cell, stateByte(m));
    m.waitLamp = kLampDark;
    return;
  }
  if (m.terminal.onLine == 0) m.host->sleepMs(10);
  if (code == kTerminal) {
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
