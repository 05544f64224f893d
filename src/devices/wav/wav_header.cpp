// Walking the RIFF chunks of a WAV file and checking its format.
#include "devices/wav/wav_header.h"

#include <cstring>

#include "core/text.h"
#include "devices/wav/wav_state.h"

namespace {

uint32_t le32(const uint8_t* p) { return p[0] | (p[1] << 8) | (p[2] << 16) | (uint32_t(p[3]) << 24); }
uint16_t le16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | (p[1] << 8)); }

WavLayout refuse(const std::string& text, const std::string& caption) {
  WavLayout w;
  w.text = text;
  w.caption = caption;
  return w;
}

const char* const kUnsupportedRiff = " Unsupported RIFF WAVE,  wav-file is not open. ";

// Byte-by-byte search for the "fmt " identifier from offset 12.
bool findFmt(ByteSource& src, uint64_t& p) {
  const uint64_t size = src.size();
  for (p = 12; p <= size; ++p) {
    uint8_t id[4];
    if (!src.readAt(p, id, 4)) return false;
    if (std::memcmp(id, "fmt ", 4) == 0) return true;
  }
  return false;
}

}  // namespace

WavLayout inspectWav(ByteSource& src) {
  const uint64_t size = src.size();
  uint8_t head[12];
  if (size < 38 || !src.readAt(0, head, 12) || std::memcmp(head, "RIFF", 4) != 0 ||
      std::memcmp(head + 8, "WAVE", 4) != 0)
    return refuse(" Unsupported format,  wav-file is not open. ", "Failure");

  uint64_t p = 0;
  if (!findFmt(src, p)) return refuse(" ID fmt not found,  wav-file is not open. ", "Failure");

  // Chunk size, then format tag, channels, sample rate, byte rate, block
  // align, bits per sample and extra size.
  uint8_t fmt[4 + 18];
  if (!src.readAt(p + 4, fmt, sizeof fmt) || le16(fmt + 4) != 1) return refuse(kUnsupportedRiff, " Failure ");
  const uint32_t chunkSize = le32(fmt);
  const unsigned channels = le16(fmt + 6);
  const unsigned blockAlign = le16(fmt + 16);
  if (channels > 1)
    return refuse(format(" More than 1 channels:  %u .  \n Unsupported wav-file. ", channels), " Failure ");
  // Without channels or a block size a sample has no length: refused like any
  // other format record the device cannot read.
  if (channels == 0 || blockAlign == 0) return refuse(kUnsupportedRiff, " Failure ");

  // Walk the chunks behind "fmt " up to "data"; sizes are taken as they stand
  // (no padding to even), so every step moves at least 8 bytes on.
  uint64_t q = p + 8 + chunkSize;
  for (;;) {
    uint8_t chunk[8];
    if (q > size || !src.readAt(q, chunk, 8)) return refuse(" ID data not found,   File is not open. ", "Failure");
    q += 8;
    if (std::memcmp(chunk, "data", 4) == 0) break;
    q += le32(chunk + 4);
  }

  const uint64_t count = (size - q) / (blockAlign / channels);
  // The buffer is counted in 32-bit units with its working tail behind the samples.
  if (q > UINT32_MAX || count > UINT32_MAX - kBufferTail) return refuse(kUnsupportedRiff, " Failure ");
  WavLayout w;
  w.ok = true;
  w.dataOffset = static_cast<uint32_t>(q);
  w.count = static_cast<uint32_t>(count);
  return w;
}
