#pragma once
// The common frame of the two WAV writers: the default name and the save
// chooser, the 46-byte header with "NULL" in its size field until the end,
// samples leaving in blocks of at most 1024 bytes and never past dataSize,
// and the final size check with its message.
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "devices/wav/output_file.h"

struct Machine;

// 16-bit samples on their way to the file.
class SampleSink {
 public:
  SampleSink(OutputFile& file, uint32_t dataSize) : file_(file), left_(dataSize) {}
  // One sample: the low 16 bits of s, little-endian.
  void put(int64_t s) {
    if (left_ < 2) return;
    block_[used_++] = static_cast<uint8_t>(s & 0xFF);
    block_[used_++] = static_cast<uint8_t>((s >> 8) & 0xFF);
    left_ -= 2;
    if (used_ == sizeof block_ || left_ == 0) flush();
  }
  // Bytes of samples already in their final form.
  void putBytes(const uint8_t* p, size_t n);
  // dataSize bytes have gone out: the rest of the encoding is not produced.
  bool done() const { return left_ < 2; }
  void flush();

 private:
  OutputFile& file_;
  uint32_t left_;
  uint8_t block_[1024];
  size_t used_ = 0;
};

// Appends the little-endian 16-bit form of s to a pattern of samples.
inline void appendSample(std::vector<uint8_t>& v, int64_t s) {
  v.push_back(static_cast<uint8_t>(s & 0xFF));
  v.push_back(static_cast<uint8_t>((s >> 8) & 0xFF));
}

struct WavJob {
  std::string defaultName;
  unsigned channels = 1;
  uint32_t dataSize = 0;    // as the header states it (32 bits)
  uint64_t fullSize = 0;    // what the encoding needs, without the 32-bit wrap
};

// Runs one writer: chooser, create, header, samples (by `produce`), size
// check, RIFF size, close, message. True on success.
template <class Produce>
bool writeWavFile(Machine& m, const WavJob& job, Produce produce);

// Pieces of writeWavFile that do not depend on the encoding.
bool openWavOutput(Machine& m, const WavJob& job, OutputFile& file);
bool finishWavOutput(Machine& m, const WavJob& job, OutputFile& file, SampleSink& sink);

template <class Produce>
bool writeWavFile(Machine& m, const WavJob& job, Produce produce) {
  OutputFile file;
  if (!openWavOutput(m, job, file)) return false;
  SampleSink sink(file, job.dataSize);
  produce(sink);
  sink.flush();
  return finishWavOutput(m, job, file, sink);
}
