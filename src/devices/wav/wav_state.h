#pragma once
// State of the emulator's own WAV device ("Ustroistvo"): the source file that
// feeds its data buffer (a WAV recording or a text/binary file of byte codes),
// the buffer itself, and the registers and settings that programs reach
// through INPO/OUTO on the device codes 170..174.
#include <cstdint>
#include <string>

#include "devices/wav/byte_source.h"
#include "devices/wav/scratch_buffer.h"

// Kind of the open data file.
enum class DataFileKind { None = 0, Text = 1, Binary = 2 };

struct WavState {
  // Source files.
  int wavFileOpen = 0;
  std::string wavPath;
  uint64_t wavFileSize = 0;
  uint32_t wavDataOffset = 0;
  int dataFileOpen = 0;
  std::string dataPath;
  DataFileKind dataFileKind = DataFileKind::None;
  uint64_t dataFileSize = 0;
  FileSource source;  // the open WAV or data file (never both)

  // The data buffer: N source values followed by kBufferTail zeros.
  ScratchBuffer buffer;
  uint32_t bufferCount = 0;  // N
  uint32_t readPos = 0;

  // Device registers and settings.
  int wavParam[4] = {0, 0, 0, 0};  // codes 170..173
  int wavCommand = 0;
  uint32_t sampleRate = 44100;
  uint32_t dF = 23, dC = 65, dM = 176, dm = 88;
  uint32_t dP = 20, pauseFrames = 1760;
  uint32_t pulseCount = 23;
  uint32_t pulseBase = 0;
  int wavMode = 0;
  int channelSetting = 0;
  int swapChannels = 0, sign0 = 1, sign1 = 1;

  // m-code reader.
  uint32_t readStep = 2;
  uint32_t readJump = 0, readExtra = 0;
};

// Working room behind the N values: the pulse table starts 16 elements in and
// has room for the rest; the bit reader stops 1000 elements before the end.
constexpr uint32_t kBufferTail = 10000;
constexpr uint32_t kPulseOffset = 16;
constexpr uint32_t kPulseRoom = kBufferTail - kPulseOffset;  // 9984
constexpr uint32_t kReaderMargin = 1000;
