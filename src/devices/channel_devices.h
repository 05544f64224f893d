#pragma once
// The channel devices by device code: which device answers a code, whether it
// is there now and how it takes a byte. Every channel instruction (INPO,
// OUTO, INPS, the block and the word-wise forms) finds its device here; the
// instructions keep only their own rules (how they wait, what they count).
struct Machine;

enum class ChannelDevice {
  None,            // no device answers: the instruction waits
  Terminal,        // the 15IE: screen (output) and keyboard (input)
  StateByte,       // the state register's byte (input), takes any byte
  ReadyDevice,     // always ready: gives 255 to INPO, takes any byte
  AllOnes,         // gives 255, takes only 255
  PrinterData,     // the printer's characters
  PrinterControl,  // the printer's control code: blocks print, single bytes are dropped
  Wav,             // the emulator's WAV device: INPO and OUTO only
};

struct ChannelDeviceRow {
  int first = 0, last = -1;  // its device codes
  ChannelDevice device = ChannelDevice::None;
  // The device is there now (on line, switched on); nullptr: always.
  bool (*present)(const Machine&) = nullptr;
  // Takes one byte given as its two tetrads; false: the byte is refused and
  // the instruction waits. nullptr: the device takes no bytes from a block.
  bool (*send)(Machine&, int high, int low) = nullptr;
  // A device that runs OUTO and INPO itself from the cell of the channel
  // buffer: true when it answered (nullptr: the instruction's own rules).
  bool (*byteOutput)(Machine&, int code, int cell) = nullptr;
  bool (*byteInput)(Machine&, int code, int cell) = nullptr;
};

// The row of the device with this code (the None row for a code no device has).
const ChannelDeviceRow& channelDevice(int code);
// The device of the code is there now.
bool channelDevicePresent(const Machine& m, const ChannelDeviceRow& d);
