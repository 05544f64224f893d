// The table of channel devices: which device answers each code, and when the
// real devices are there.
#include <gtest/gtest.h>

#include <memory>

#include "core/machine.h"
#include "devices/channel_devices.h"

namespace {

ChannelDevice deviceOf(int code) { return channelDevice(code).device; }

TEST(ChannelDevices, EachCodeFindsTheDeviceOfItsRow) {
  // The loop starts one below and ends one above the codes a byte can hold; -1 and 256 must give
  // None like any code without a row.
  for (int code = -1; code <= 256; ++code) {
    ChannelDevice expected = ChannelDevice::None;
    if (code >= 170 && code <= 174) expected = ChannelDevice::Wav;
    if (code == 208) expected = ChannelDevice::PrinterControl;
    if (code == 224) expected = ChannelDevice::PrinterData;
    if (code == 241) expected = ChannelDevice::Terminal;
    if (code == 242) expected = ChannelDevice::StateByte;
    if (code == 243) expected = ChannelDevice::ReadyDevice;
    if (code == 247) expected = ChannelDevice::AllOnes;
    EXPECT_EQ(deviceOf(code), expected) << "code " << code;
  }
}

TEST(ChannelDevices, RealDevicesAreThereOnlyWhenSwitchedOn) {
  // The machine carries its memory arrays inside it, so it is put on the heap and not on the
  // stack.
  auto m = std::make_unique<Machine>();
  // The rows only describe devices. Whether one is there is worked out from the machine at each
  // call, so the same rows serve before and after the switches change.
  const ChannelDeviceRow& terminal = channelDevice(241);
  const ChannelDeviceRow& printer = channelDevice(224);
  const ChannelDeviceRow& wav = channelDevice(172);
  EXPECT_FALSE(channelDevicePresent(*m, terminal));
  EXPECT_FALSE(channelDevicePresent(*m, printer));
  EXPECT_FALSE(channelDevicePresent(*m, wav));
  m->terminal.onLine = 1;
  // The printer needs two things, being switched on and having an open file, and this sets only
  // the first.
  m->printer.printerOn = 1;
  EXPECT_TRUE(channelDevicePresent(*m, terminal));
  EXPECT_FALSE(channelDevicePresent(*m, printer));  // no file open yet
  m->printer.printerFileOpen = 1;
  m->wavDeviceOn = 1;
  EXPECT_TRUE(channelDevicePresent(*m, printer));
  EXPECT_TRUE(channelDevicePresent(*m, wav));
  // The pseudo devices are always there; the all-ones device takes only 255.
  EXPECT_TRUE(channelDevicePresent(*m, channelDevice(247)));
  // The two tetrads form one byte, 15 * 16 + 15 = 255; with 14 it is 254 and is refused.
  EXPECT_TRUE(channelDevice(247).send(*m, 15, 15));
  EXPECT_FALSE(channelDevice(247).send(*m, 15, 14));
}

}  // namespace
