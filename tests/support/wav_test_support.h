#pragma once
// A fresh machine in a temporary current directory with the WAV device
// switched on, plus makers of WAV and data files and the channel
// instructions that drive the device.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "channel_temp_dir.h"
#include "core/machine.h"
#include "core/memory.h"
#include "devices/channel/channel_common.h"
#include "devices/wav/wav_device.h"
#include "instructions/run_loop.h"
#include "test_support.h"
#include "frontend/front_end.h"
#include "frontend/options.h"

namespace wavtest {

inline void writeFile(const std::filesystem::path& p, const std::string& bytes) {
  std::ofstream out(p, std::ios::binary);
  out << bytes;
}

inline std::string le16(unsigned v) { return std::string{char(v & 255), char((v >> 8) & 255)}; }
inline std::string le32(uint32_t v) { return le16(v & 0xFFFF) + le16(v >> 16); }

// A canonical PCM WAV file: 44-byte header with a 16-byte "fmt " chunk.
struct WavShape {
  unsigned channels = 1;
  unsigned blockAlign = 2;
  unsigned formatTag = 1;
  uint32_t rate = 44100;
};
inline std::string wavBytes(const std::vector<int16_t>& samples, WavShape s = {}) {
  std::string data;
  for (int16_t v : samples) data += le16(static_cast<uint16_t>(v));
  return "RIFF" + le32(static_cast<uint32_t>(36 + data.size())) + "WAVE" + "fmt " + le32(16) + le16(s.formatTag) +
         le16(s.channels) + le32(s.rate) + le32(s.rate * s.blockAlign) + le16(s.blockAlign) + le16(16) + "data" +
         le32(static_cast<uint32_t>(data.size())) + data;
}

// Reads a little-endian 16-bit sample / 32-bit word of a file's bytes.
inline int16_t sampleAt(const std::string& f, size_t offset) {
  return static_cast<int16_t>(static_cast<uint8_t>(f[offset]) | (static_cast<uint8_t>(f[offset + 1]) << 8));
}
inline uint32_t wordAt(const std::string& f, size_t offset) {
  return static_cast<uint16_t>(sampleAt(f, offset)) | (uint32_t(static_cast<uint16_t>(sampleAt(f, offset + 2))) << 16);
}

class WavFixture : public ::testing::Test {
 protected:
  static constexpr int kAt = 200;      // address of the channel instruction
  static constexpr int kCell = 1024;   // channel cell: BD (1024 after reset) + R10 (0)
  ScopedTempDir dir;
  TestMachine t;
  Machine& m = t.m;

  WavFixture() {
    m.wavDeviceOn = 1;
    m.display.viewMode = kViewDisplay;
    m.display.keyboardShown = 1;
    t.host.saveTakesProposedName = true;  // WAV files land in the temporary directory
    writeAddressWord(m, 32532, 0, 0);      // R10 = 0: the channel cell is BD itself
  }
  ~WavFixture() override { releaseWavDevice(m); }

  // A buffer of single samples (a one-sample WAV file per value), for
  // encodings of exactly these codes.
  void bufferOf(const std::vector<int16_t>& values) {
    openWav(wavBytes(values));
    clearBoxes();
  }
  std::string fileBytes(const std::string& name) const { return readWholeFile(dir.path() / name); }

  bool scratchExists() const { return std::filesystem::exists(dir.path() / "001_OurData.dat"); }
  // The last box shown (an empty one when none was shown).
  const RecordedBox& lastBox() const {
    static const RecordedBox none{"(no box)", "", Buttons::Ok, Icon::None, Answer::Ok};
    return t.host.boxes.empty() ? none : t.host.boxes.back();
  }
  void clearBoxes() { t.host.boxes.clear(); }

  // Option key with the file chooser answering `path` ("" leaves it cancelled).
  void key(int vk, const std::string& path = "") {
    if (!path.empty()) t.host.files.push_back(path);
    optionKey(m, vk);
  }
  // A data file written into the temporary directory and opened with T or B.
  void openText(const std::string& text, const std::string& name = "codes.txt") {
    writeFile(dir.path() / name, text);
    key('T', (dir.path() / name).string());
  }
  void openBinary(const std::string& bytes, const std::string& name = "codes.bin") {
    writeFile(dir.path() / name, bytes);
    key('B', (dir.path() / name).string());
  }
  void openWav(const std::string& bytes, const std::string& name = "in.wav") {
    writeFile(dir.path() / name, bytes);
    key('W', (dir.path() / name).string());
  }

  // One channel instruction 14 A1 B2 A2 at kAt, executed once.
  void channelOp(int A1, int code) {
    m.memB[kAt] = 14, m.memA[kAt] = A1, m.memB[kAt + 1] = code >> 4, m.memA[kAt + 1] = code & 15;
    mirrored(m, kAt, 2);  // written from outside: named, as every writer does
    m.PC = kAt;
    m.programMode = 1;
    m.machineRunning = 1;
    executeOneInstruction(m);
  }
  // OUTO of a byte; true when the instruction went on (PC + 2).
  bool outo(int code, int v) {
    channel::storeCellByte(m, kCell, v);
    channelOp(1, code);
    return m.PC == kAt + 2;
  }
  // INPO; the byte stored, or -1 when the instruction stayed.
  int inpo(int code) {
    channel::storeCellByte(m, kCell, 0xEE);
    channelOp(0, code);
    return m.PC == kAt + 2 ? channel::cellByte(m, kCell) : -1;
  }
  // Parameters 170..173 then a command; true when it went on.
  bool command(int c, int p1 = 0, int p2 = 0, int p3 = 0, int p4 = 0) {
    outo(170, p1), outo(171, p2), outo(172, p3), outo(173, p4);
    return outo(174, c);
  }
  // Encoding, pulse values and command 6 with dC; answers Yes to its question.
  bool encode(int chooseCommand, const std::vector<int>& pulses, int dC, int rate = 0) {
    if (!command(chooseCommand, rate >> 8, rate & 255)) return false;
    for (int p : pulses) {
      const int mag = p < 0 ? -p : p;
      if (!command(5, (mag >> 8) + (p < 0 ? 128 : 0), mag & 255)) return false;
    }
    t.host.answers.push_back(Answer::Yes);
    return command(6, dC >> 8, dC & 255);
  }
};

}  // namespace wavtest
