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
#include <string>

#include "fuzz_checks.h"
#include "fuzz_target.h"
#include "wav_fuzz_support.h"

namespace {

constexpr int kMaxEvents = 64;
// A WAV file above this many samples is not asked for: command 6 then gets a
// pause dC of one sample (its figures come from the parameters otherwise).
constexpr uint64_t kMaxSamples = 1u << 20;

uint32_t le32(const std::string& s, size_t at) {
  const auto* p = reinterpret_cast<const uint8_t*>(s.data() + at);
  return p[0] | (p[1] << 8) | (p[2] << 16) | (uint32_t(p[3]) << 24);
}

// "RIFF" size "WAVE", then chunks whose sizes lead exactly to the end; the
// RIFF size is the file's less 8, a data chunk's its bytes to the end.
void checkRiffSizes(const std::filesystem::path& p) {
  const std::string f = readWholeFile(p);
  fuzzCheck(f.size() >= 12 && f.compare(0, 4, "RIFF") == 0 && f.compare(8, 4, "WAVE") == 0);
  fuzzCheck(le32(f, 4) == f.size() - 8);
  size_t at = 12;
  bool data = false;
  while (at < f.size()) {
    fuzzCheck(at + 8 <= f.size());
    const uint32_t n = le32(f, at + 4);
    data = data || f.compare(at, 4, "data") == 0;
    fuzzCheck(n <= f.size() - at - 8);
    at += 8 + n;
  }
  fuzzCheck(at == f.size() && data);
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
      if ((2 * dC + 2 * m.wav.pulseCount + 2) * (m.wav.bufferCount + 1) > kMaxSamples) p0 = 0, p1 = 1;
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
