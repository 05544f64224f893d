// The table of channel devices: one row per device, its codes and its
// handlers.
#include "devices/channel_devices.h"

#include "core/machine.h"
#include "devices/channel/channel_common.h"
#include "devices/printer.h"
#include "devices/terminal/terminal_screen.h"
#include "devices/wav/wav_device.h"

namespace {

bool terminalOnLine(const Machine& m) { return m.terminal.onLine > 0; }
// Both are tested because printing can be switched on while no file is open.
bool printerReady(const Machine& m) { return m.printer.printerOn && m.printer.printerFileOpen; }
bool wavDeviceOn(const Machine& m) { return m.wavDeviceOn != 0; }

// Rejoins the tetrads into one code: 4 and 1 give 65. Reports the byte as taken whatever it was.
bool toScreen(Machine& m, int high, int low) {
  putTerminalChar(m, 16 * (high & 15) + (low & 15));
  m.screenChanged = 1;
  return true;
}
bool toPrinter(Machine& m, int high, int low) { return printByte(m, high, low); }
bool takesAny(Machine&, int, int) { return true; }
bool takesAllOnes(Machine&, int high, int low) { return high == 15 && low == 15; }

using channel::kAllOnes, channel::kPrinterControl, channel::kPrinterData, channel::kReadyDevice,
    channel::kStateByte, channel::kTerminal;

// The first row whose range holds the code wins, so ranges must not overlap. Handlers left out of
// a row stay nullptr, which hands INPO and OUTO back to their own rules; the Wav row has no send,
// so it takes no bytes from a block.
const ChannelDeviceRow kDevices[] = {
    {kWavParamFirst, kWavCommandCode, ChannelDevice::Wav, wavDeviceOn, nullptr, wavOutput, wavInput},
    {kPrinterControl, kPrinterControl, ChannelDevice::PrinterControl, printerReady, toPrinter},
    {kPrinterData, kPrinterData, ChannelDevice::PrinterData, printerReady, toPrinter},
    {kTerminal, kTerminal, ChannelDevice::Terminal, terminalOnLine, toScreen},
    {kStateByte, kStateByte, ChannelDevice::StateByte, nullptr, takesAny},
    {kReadyDevice, kReadyDevice, ChannelDevice::ReadyDevice, nullptr, takesAny},
    {kAllOnes, kAllOnes, ChannelDevice::AllOnes, nullptr, takesAllOnes},
};

// Its default range 0..-1 is empty. Its present is nullptr too, so channelDevicePresent returns
// true for it: check the device kind or send before relying on presence.
const ChannelDeviceRow kNoDevice{};

}  // namespace

// The reference points into static storage, so callers may keep it.
const ChannelDeviceRow& channelDevice(int code) {
  for (const ChannelDeviceRow& d : kDevices)
    if (code >= d.first && code <= d.last) return d;
  return kNoDevice;
}

bool channelDevicePresent(const Machine& m, const ChannelDeviceRow& d) { return d.present == nullptr || d.present(m); }
