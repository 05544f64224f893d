// The WAV device on large recordings, each figure beside a plain sequential
// read or write of the same number of bytes in the same run:
//   * building the buffer from a WAV file (W) against reading the file;
//   * command 1 (s-code to m-code, in place on the mapped buffer) against
//     writing the same bytes sequentially into that buffer;
//   * writeWavMono and writeWavStereo against writing the same number of
//     bytes to a file;
//   * an hour of 44.1 kHz mono (318 MB, a sparse file) opened, built and
//     converted once, with the process's anonymous memory reported.
// Bytes per second are the figures to compare (ratio goal: at least 1/4).
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "core/machine.h"
#include "frontend/front_end.h"
#include "devices/wav/wav_device.h"
#include "devices/wav/wav_internal.h"

namespace fs = std::filesystem;

namespace {

// A working directory for the scratch file and the files written.
const fs::path& benchDir() {
  static const fs::path dir = [] {
    std::string tmpl = (fs::temp_directory_path() / "d328-wavbench-XXXXXX").string();
    if (!mkdtemp(tmpl.data())) return fs::temp_directory_path();
    fs::current_path(tmpl);
    return fs::path(tmpl);
  }();
  return dir;
}

std::string le32(uint32_t v) {
  std::string s(4, 0);
  for (int i = 0; i < 4; ++i) s[i] = static_cast<char>(v >> (8 * i));
  return s;
}

std::string wavHeader(uint32_t samples) {
  std::string h = "RIFF" + le32(36 + 2 * samples) + "WAVE" + "fmt " + le32(16);
  h += std::string("\x01\x00\x01\x00", 4) + le32(44100) + le32(88200) + std::string("\x02\x00\x10\x00", 4);
  return h + "data" + le32(2 * samples);
}

// A WAV file of n samples: an s-code-like pattern of pulses, or a sparse file of zeros.
fs::path makeWav(uint32_t n, bool sparse) {
  const fs::path p = benchDir() / ("in-" + std::to_string(n) + (sparse ? "-sparse" : "") + ".wav");
  if (fs::exists(p)) return p;
  std::ofstream out(p, std::ios::binary);
  out << wavHeader(n);
  if (sparse) {
    out.close();
    fs::resize_file(p, 44 + 2ull * n);
    return p;
  }
  std::vector<int16_t> block(1 << 16);
  for (size_t i = 0; i < block.size(); ++i) block[i] = (i % 176) < 23 ? 8000 : 0;
  for (uint32_t done = 0; done < n; done += static_cast<uint32_t>(block.size()))
    out.write(reinterpret_cast<const char*>(block.data()),
              static_cast<std::streamsize>(2 * std::min<size_t>(block.size(), n - done)));
  return p;
}

struct Device {
  ScriptedHost host;
  std::unique_ptr<Machine> m = std::make_unique<Machine>();
  Device() {
    benchDir();
    m->host = &host;
    startUp(*m);
    m->wavDeviceOn = 1;
    host.saveTakesProposedName = true;
  }
  ~Device() { releaseWavDevice(*m); }
  bool openWav(const fs::path& p) {
    host.files.push_back(p.string());
    wavFileKey(*m);
    return haveWavBuffer(*m);
  }
  void closeWav() {
    host.answers.push_back(Answer::Yes);
    wavFileKey(*m);
  }
};

// Plain sequential read of a file in 128 KB pieces.
void plainRead(const fs::path& p, std::vector<char>& buf) {
  int fd = ::open(p.c_str(), O_RDONLY);
  while (::read(fd, buf.data(), buf.size()) > 0) {
  }
  ::close(fd);
}

// Plain sequential write of n bytes to a file in 1 MB pieces.
void plainWrite(const fs::path& p, uint64_t n) {
  static std::vector<char> block(1 << 20, 7);
  FILE* f = std::fopen(p.c_str(), "wb");
  for (uint64_t done = 0; done < n; done += block.size())
    std::fwrite(block.data(), 1, std::min<uint64_t>(block.size(), n - done), f);
  std::fclose(f);
}

constexpr uint32_t kSamples = 16u << 20;  // 16 M samples: 32 MB of WAV, 64 MB of buffer

void BM_BuildBufferFromWav(benchmark::State& state) {
  const fs::path p = makeWav(kSamples, false);
  Device d;
  for (auto _ : state) {
    if (!d.openWav(p)) state.SkipWithError("buffer not built");
    d.closeWav();
  }
  state.SetBytesProcessed(int64_t(state.iterations()) * 2 * kSamples);
}
BENCHMARK(BM_BuildBufferFromWav)->Unit(benchmark::kMillisecond);

void BM_PlainReadOfTheWav(benchmark::State& state) {
  const fs::path p = makeWav(kSamples, false);
  std::vector<char> buf(1 << 17);
  for (auto _ : state) plainRead(p, buf);
  state.SetBytesProcessed(int64_t(state.iterations()) * 2 * kSamples);
}
BENCHMARK(BM_PlainReadOfTheWav)->Unit(benchmark::kMillisecond);

// The build also writes the scratch file (four bytes per sample): the same
// number of WAV bytes per second, for a plain write of those scratch bytes.
void BM_PlainWriteOfTheScratchBytes(benchmark::State& state) {
  for (auto _ : state) plainWrite(benchDir() / "plain.out", 4ull * (kSamples + 10000));
  state.SetBytesProcessed(int64_t(state.iterations()) * 2 * kSamples);
}
BENCHMARK(BM_PlainWriteOfTheScratchBytes)->Unit(benchmark::kMillisecond);

void BM_ConvertScodeInPlace(benchmark::State& state) {
  Device d;
  if (!d.openWav(makeWav(kSamples, false))) return state.SkipWithError("buffer not built");
  // Each pass converts the s-code recording itself, restored untimed.
  int32_t* b = d.m->wav.buffer.data();
  const std::vector<int32_t> recording(b, b + d.m->wav.buffer.size());
  for (auto _ : state) {
    convertScodeToMcode(b, d.m->wav.buffer.size(), 23);
    state.PauseTiming();
    std::copy(recording.begin(), recording.end(), b);
    state.ResumeTiming();
  }
  state.SetBytesProcessed(int64_t(state.iterations()) * 4 * int64_t(d.m->wav.buffer.size()));
}
BENCHMARK(BM_ConvertScodeInPlace)->Unit(benchmark::kMillisecond);

void BM_PlainWriteOfTheBuffer(benchmark::State& state) {
  Device d;
  if (!d.openWav(makeWav(kSamples, false))) return state.SkipWithError("buffer not built");
  int32_t v = 0;
  for (auto _ : state) {
    int32_t* b = d.m->wav.buffer.data();
    const uint32_t n = d.m->wav.buffer.size();
    for (uint32_t i = 0; i < n; ++i) b[i] = v;
    ++v;
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(int64_t(state.iterations()) * 4 * int64_t(d.m->wav.buffer.size()));
}
BENCHMARK(BM_PlainWriteOfTheBuffer)->Unit(benchmark::kMillisecond);

// A buffer of codes from a binary data file, an encoding chosen, two pulse values.
struct Encoder : Device {
  explicit Encoder(int chooseCommand, uint32_t codes) {
    const fs::path p = benchDir() / ("codes-" + std::to_string(codes) + ".bin");
    if (!fs::exists(p)) {
      std::ofstream out(p, std::ios::binary);
      for (uint32_t i = 0; i < codes; ++i) out.put(static_cast<char>(i * 37));
    }
    host.files.push_back(p.string());
    dataFileKey(*m, DataFileKind::Binary);
    WavState& w = m->wav;
    w.wavParam[0] = w.wavParam[1] = 0;
    wavCommand(*m, chooseCommand);
    w.wavParam[0] = 0x1F, w.wavParam[1] = 0x40;  // 8000
    for (int i = 0; i < 23; ++i) wavCommand(*m, 5);
    w.wavParam[0] = 0, w.wavParam[1] = 65;  // dC
    host.defaultAnswer = Answer::Yes;
  }
  uint64_t write() {
    wavCommand(*m, 6);
    return fs::file_size(benchDir() / lastName()) - 46;
  }
  std::string lastName() const {
    for (const fs::path& f : fs::directory_iterator(benchDir()))
      if (f.extension() == ".wav" && f.filename().string().rfind("001_Our_", 0) == 0) return f.filename().string();
    return "";
  }
};

void encodeBench(benchmark::State& state, int chooseCommand) {
  Encoder e(chooseCommand, 40000);
  uint64_t bytes = 0;
  for (auto _ : state) bytes = e.write();
  state.SetBytesProcessed(int64_t(state.iterations() * bytes));
  state.counters["MB"] = double(bytes) / 1e6;
}

void BM_WriteWavMono(benchmark::State& state) { encodeBench(state, 11); }
BENCHMARK(BM_WriteWavMono)->Unit(benchmark::kMillisecond);
void BM_WriteWavStereo(benchmark::State& state) { encodeBench(state, 9); }
BENCHMARK(BM_WriteWavStereo)->Unit(benchmark::kMillisecond);

// The same number of bytes as the writers above produce (mono: 40000 codes *
// 8 bits * 176 samples * 2 bytes; stereo: 4 * (9 * 40000 * 88 + pauses)).
void BM_PlainWriteMonoSize(benchmark::State& state) {
  const uint64_t n = 40000ull * 8 * 176 * 2;
  for (auto _ : state) plainWrite(benchDir() / "plain.out", n);
  state.SetBytesProcessed(int64_t(state.iterations() * n));
}
BENCHMARK(BM_PlainWriteMonoSize)->Unit(benchmark::kMillisecond);
void BM_PlainWriteStereoSize(benchmark::State& state) {
  const uint64_t n = 4ull * (2 * 23 + 2 * 1760 + 9ull * 40000 * 88 + 176);
  for (auto _ : state) plainWrite(benchDir() / "plain.out", n);
  state.SetBytesProcessed(int64_t(state.iterations() * n));
}
BENCHMARK(BM_PlainWriteStereoSize)->Unit(benchmark::kMillisecond);

double rssAnonMB() {
  std::ifstream in("/proc/self/status");
  std::string line;
  while (std::getline(in, line))
    if (line.rfind("RssAnon:", 0) == 0) return std::stod(line.substr(8)) / 1024;
  return -1;
}

// An hour at 44.1 kHz: 158 760 000 samples, 317.5 MB. Opened, built, converted
// and read a little, once; the process's own (anonymous) memory must stay far
// below the buffer's 635 MB because the buffer is the mapped file.
void BM_HourLongRecording(benchmark::State& state) {
  const uint32_t n = 44100u * 3600u;
  const fs::path p = makeWav(n, true);
  for (auto _ : state) {
    Device d;
    if (!d.openWav(p)) return state.SkipWithError("hour-long buffer not built");
    convertScodeToMcode(d.m->wav.buffer.data(), d.m->wav.buffer.size(), 23);
    state.counters["N"] = double(d.m->wav.bufferCount);
    // Anonymous memory only: the mapped buffer's pages are the file's.
    state.counters["RssAnon_MB"] = rssAnonMB();
    d.closeWav();
  }
  state.SetBytesProcessed(int64_t(state.iterations()) * 2 * int64_t(n));
}
BENCHMARK(BM_HourLongRecording)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
