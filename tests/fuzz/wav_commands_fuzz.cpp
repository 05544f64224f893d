// The WAV device's sixteen commands with random parameters, on a buffer built
// from a text or binary data file or a WAV file (or on none), with the
// device's questions answered Yes or No, the parameter registers and the
// m-code reader read back by INPO.
//
// Input: one byte of options (the source; then its length n), n bytes of the
// source file, then events of five bytes: the command (1..16 in the low
// nibble; high bits: INPO reads instead, an answer of No), and the four
// parameter bytes given by OUTO to 170..173 first. After every event, each
// WAV file the device wrote has RIFF and data sizes that add up to the file's
// own size, and a buffer said to be saved is there under its name.
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

#include "fuzz_checks.h"
#include "fuzz_target.h"
#include "wav_fuzz_support.h"

namespace {

constexpr int kMaxEvents = 64;
// A WAV file of more than about this many samples is not asked for: command
// 6 then gets a dC of one sample (its figures come from the parameters
// otherwise).
constexpr uint64_t kMaxSamples = 1u << 20;

// "RIFF" size "WAVE", then chunks whose sizes lead exactly to the end; the
// RIFF size is the file's less 8, a data chunk's its bytes to the end. Only
// the chunk headers are read (the samples may run to megabytes).
void checkRiffSizes(const std::filesystem::path& p) {
  const uint64_t size = std::filesystem::file_size(p);
  std::ifstream in(p, std::ios::binary);
  auto header = [&](uint64_t at, char id[4], uint32_t& n) {
    uint8_t b[8];
    in.seekg(static_cast<std::streamoff>(at));
    in.read(reinterpret_cast<char*>(b), 8);
    fuzzCheck(in.gcount() == 8);
    std::memcpy(id, b, 4);
    n = b[4] | (b[5] << 8) | (b[6] << 16) | (uint32_t(b[7]) << 24);
  };
  char id[4];
  uint32_t n = 0;
  fuzzCheck(size >= 12);
  header(0, id, n);
  fuzzCheck(std::memcmp(id, "RIFF", 4) == 0 && n == size - 8);
  in.read(id, 4);
  fuzzCheck(in.gcount() == 4 && std::memcmp(id, "WAVE", 4) == 0);
  uint64_t at = 12;
  bool data = false;
  while (at < size) {
    fuzzCheck(at + 8 <= size);
    header(at, id, n);
    data = data || std::memcmp(id, "data", 4) == 0;
    fuzzCheck(n <= size - at - 8);
    at += 8 + n;
  }
  fuzzCheck(at == size && data);
}

void checkWavFiles() {
  for (const auto& e : std::filesystem::directory_iterator("."))
    if (e.path().extension() == ".wav" && e.path().filename() != "in.wav") checkRiffSizes(e.path());
}

}  // namespace

D328_FUZZ_TARGET(wav_commands) {
  if (size < 2) return 0;
  WavFuzzBench b;
  Machine& m = *b.m;
  bool saved = false;
  b.session.host.onBox = [&](const RecordedBox& box) {
    saved = saved || box.text.find(" saved, ok.") != std::string::npos;
  };
  const size_t n = std::min<size_t>(data[1], size - 2);
  static const char* const kSources[] = {"in.txt", "in.bin", "in.wav"};
  if (data[0] % 4 < 3) b.open("TBW"[data[0] % 4], kSources[data[0] % 4], data + 2, n);

  for (size_t i = 2 + n, e = 0; i + 5 <= size && e < kMaxEvents; i += 5, ++e) {
    const uint8_t* ev = data + i;
    b.session.host.defaultAnswer = (ev[0] & 0x40) ? Answer::No : Answer::Yes;
    if (ev[0] & 0x80) {
      // INPO: the parameter registers and bits of the m-code reader.
      for (int code = 170; code <= 174; ++code) b.channel(0, code, 0);
      for (int k = 0; k < ev[1] % 32; ++k) b.channel(0, 174, 0);
      continue;
    }
    const int command = 1 + ev[0] % 16;
    int p0 = ev[1], p1 = ev[2];
    if (command == 6) {
      const uint64_t dC = 256u * p0 + p1 > 0 ? 256u * p0 + p1 : m.wav.dC;
      // Some ten samples of dM a code, or nine of dm in two channels, and a pause of up to 255 dm.
      if ((2 * dC + 2 * m.wav.pulseCount + 2) * (10 * (uint64_t(m.wav.bufferCount) + 1) + 256) > kMaxSamples)
        p0 = 0, p1 = 1;
    }
    b.channel(1, 170, p0);
    b.channel(1, 171, p1);
    b.channel(1, 172, ev[3]);
    b.channel(1, 173, ev[4]);
    saved = false;
    b.channel(1, 174, command);
    if (command == 6) checkWavFiles();
    if (command == 13 || command == 14)
      fuzzCheck(!saved || std::filesystem::exists(command == 13 ? "001_Our_buffer.txt" : "001_Our_buffer.bin"));
  }
  b.session.host.onBox = nullptr;
  checkMachineInRange(m);
  return 0;
}
