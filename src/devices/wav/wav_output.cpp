// Writing a WAV file: choosing its name, the header patched at the end, and
// the closing size check.
#include "devices/wav/wav_output.h"

#include <algorithm>

#include "core/machine.h"
#include "core/notice.h"
#include "core/text.h"
#include "devices/wav/wav_internal.h"

namespace {

constexpr size_t kHeaderBytes = 46;

void put32(uint8_t* p, uint32_t v) {
  for (int i = 0; i < 4; ++i) p[i] = static_cast<uint8_t>(v >> (8 * i));
}
void put16(uint8_t* p, unsigned v) {
  p[0] = static_cast<uint8_t>(v);
  p[1] = static_cast<uint8_t>(v >> 8);
}

}  // namespace

void SampleSink::putBytes(const uint8_t* p, size_t n) {
  while (n > 0 && left_ >= 2) {
    size_t k = std::min({n, sizeof block_ - used_, static_cast<size_t>(left_)});
    k &= ~static_cast<size_t>(1);
    std::memcpy(block_ + used_, p, k);
    used_ += k;
    left_ -= static_cast<uint32_t>(k);
    p += k;
    n -= k;
    if (used_ == sizeof block_ || left_ < 2) flush();
  }
}

void SampleSink::flush() {
  if (used_ == 0) return;
  file_.write(block_, used_);
  used_ = 0;
}

bool openWavOutput(Machine& m, const WavJob& job, OutputFile& file) {
  std::optional<std::string> path = m.host->chooseFileToSave("WAVE files (*.wav)", " *.wav", job.defaultName);
  if (!path) {
    errorBox(m, " Wav-file not created ", " Nothing done ");
    return false;
  }
  if (!file.create(*path)) {
    errorBox(m, "Failure. Wav-File not created", "Error.");
    return false;
  }
  uint8_t h[kHeaderBytes];
  std::memcpy(h, "RIFFNULLWAVEfmt ", 16);
  put32(h + 16, 18);
  put16(h + 20, 1);
  put16(h + 22, job.channels);
  const uint32_t rate = m.wav.sampleRate;
  put32(h + 24, rate);
  put32(h + 28, rate * 2 * job.channels);
  put16(h + 32, 2 * job.channels);
  put16(h + 34, 16);
  put16(h + 36, 0);
  std::memcpy(h + 38, "data", 4);
  put32(h + 42, job.dataSize);
  file.write(h, sizeof h);
  return true;
}

bool finishWavOutput(Machine& m, const WavJob& job, OutputFile& file, SampleSink& sink) {
  // The figures are what reached the file: on a full disk the samples stop
  // short, and the header's sizes are made to tell the file as it is.
  file.flush();
  const uint64_t inFile = file.reached();
  const uint64_t written = inFile > kHeaderBytes ? inFile - kHeaderBytes : 0;
  // Bytes the encoding still wanted when the samples stopped (a size beyond
  // 32 bits, or a failed write).
  const uint64_t due = job.fullSize > written ? job.fullSize - written : 0;
  uint8_t riffSize[4], samples[4];
  put32(riffSize, static_cast<uint32_t>(inFile > 8 ? inFile - 8 : 0));
  put32(samples, static_cast<uint32_t>(written));
  const bool patched = file.patch(4, riffSize, 4) && file.patch(42, samples, 4);
  const bool closed = file.close();
  const bool ok = closed && patched && due == 0 && written == job.dataSize;
  blankFrame(m);
  if (ok) {
    m.host->messageBox(" Done, ok. ", " Info: ", Buttons::Ok, Icon::None);
    return true;
  }
  m.host->messageBox(format(" Something wrong: \n dwNum = %u ,dwN = %u , DataOutSize = %u",
                            static_cast<unsigned>(std::min<uint64_t>(due, UINT32_MAX)),
                            static_cast<unsigned>(written), job.dataSize),
                     " Info: ", Buttons::Ok, Icon::None);
  stopMachine(m);
  return false;
}
