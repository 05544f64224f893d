// Opening and closing the source files of the WAV device: a WAV recording
// (key W) or a text or binary file of byte codes (keys T and B), with the
// checks and messages of each, and the release of the scratch buffer.
#include <climits>
#include <cstring>

#include "core/machine.h"
#include "core/notice.h"
#include "core/text.h"
#include "devices/wav/data_codes.h"
#include "devices/wav/wav_device.h"
#include "devices/wav/wav_header.h"
#include "devices/wav/wav_internal.h"

const char* const kScratchName = "001_OurData.dat";

namespace {

void exclamation(Machine& m, const std::string& text, const std::string& caption) { errorBox(m, text, caption); }

bool endsWith(const std::string& s, const char* tail) {
  const size_t n = std::strlen(tail);
  return s.size() >= n && s.compare(s.size() - n, n, tail) == 0;
}

// Text of the first 255 characters of a data file, for the format check.
std::string leadingText(ByteSource& src) {
  char text[256] = {};
  src.readSome(0, text, 255);
  return std::string(text);  // stops at a 0 byte, as the check reads it
}

}  // namespace

bool haveWavBuffer(const Machine& m) { return m.wav.buffer.isMapped(); }
uint32_t bufferTotal(const Machine& m) { return m.wav.buffer.size(); }

void closeWavFile(Machine& m) {
  if (!m.wav.wavFileOpen) return;
  m.wav.source.close();
  m.wav.wavFileOpen = 0;
}

void closeDataFile(Machine& m) {
  if (m.wav.dataFileOpen) m.wav.source.close();
  m.wav.dataFileOpen = 0;
  m.wav.dataFileKind = DataFileKind::None;
}

bool closeBuffer(Machine& m) {
  if (m.wav.buffer.closeAndDelete()) return true;
  exclamation(m, " Error: can't delete buffer-file 001_OurData.dat ", "Warning");
  return false;
}

void openWavFile(Machine& m) {
  WavState& w = m.wav;
  if (w.wavFileOpen) return;
  std::optional<std::string> path = m.host->chooseFileToOpen("WAVE files (*.wav)", " *.wav");
  if (!path) return;
  if (!w.source.open(*path)) {
    exclamation(m, " Failure :  Wav-file was not opened ", "Error");
    return;
  }
  const WavLayout layout = inspectWav(w.source);
  if (!layout.ok) {
    w.source.close();
    exclamation(m, layout.text, layout.caption);
    return;
  }
  w.wavPath = *path;
  w.wavFileSize = w.source.size();
  w.wavDataOffset = layout.dataOffset;
  w.bufferCount = layout.count;
  w.wavFileOpen = 1;
}

void openDataFile(Machine& m) {
  WavState& w = m.wav;
  if (w.dataFileOpen) return;
  const bool binary = w.dataFileKind == DataFileKind::Binary;
  std::optional<std::string> path = binary ? m.host->chooseFileToOpen("BIN files (*.BIN)", " *.bin")
                                           : m.host->chooseFileToOpen("TXT files (*.TXT)", " *.txt");
  if (!path) {
    w.dataFileKind = DataFileKind::None;
    return;
  }
  if (!w.source.open(*path)) {
    exclamation(m, " File was not opened by fopen. ", " Error: ");
    exclamation(m, binary ? " Failure :  Bin-file was not opened. " : " Failure :  Txt-file was not opened. ",
                " Error: ");
    w.dataFileKind = DataFileKind::None;
    return;
  }
  auto refuse = [&](const std::string& text) {
    if (!text.empty()) exclamation(m, text, " File is not open ");
    w.source.close();
    w.dataFileKind = DataFileKind::None;
  };
  // Only the exact lower- or upper-case extension is taken.
  if (!(binary ? endsWith(*path, "bin") || endsWith(*path, "BIN") : endsWith(*path, "txt") || endsWith(*path, "TXT")))
    return refuse("");
  const uint64_t size = w.source.size();
  // Two codes are the least a text file can hold ("0\n0\n"), two bytes for a binary file.
  if (size < (binary ? 2u : 4u)) return refuse(" Not enough data in the file. ");
  uint64_t count = size;
  if (!binary) {
    const unsigned errors = formatErrors(leadingText(w.source).c_str());
    if (errors) return refuse(format(" Unsupported data format, error %u ", errors));
    const uint64_t integers = countIntegers(w.source);
    if (integers > 0) count = integers;
  }
  if (count > UINT32_MAX - kBufferTail) return refuse(format(" Unsupported data format, error %u ", 1u));
  w.dataPath = *path;
  w.dataFileSize = size;
  w.bufferCount = static_cast<uint32_t>(count);
  w.dataFileOpen = 1;
}
