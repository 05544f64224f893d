#pragma once
// The RIFF walk that decides whether a file is a WAV recording the device can
// take (PCM, one channel) and where its samples begin. Pure: it sees the file
// only through a ByteSource and reports what the user is told.
#include <cstdint>
#include <string>

#include "devices/wav/byte_source.h"

struct WavLayout {
  bool ok = false;
  uint32_t dataOffset = 0;  // first byte of the samples
  uint32_t count = 0;       // N: samples from there to the end of the file
  std::string text;         // refusal message and its caption
  std::string caption;
};

WavLayout inspectWav(ByteSource& src);
