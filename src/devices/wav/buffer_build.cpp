// Building the data buffer: the values of the open source file are written
// front to back into the scratch file, followed by the zero tail, and the
// file is then mapped. Each source byte is read once and each value written once.
#include <algorithm>
#include <vector>

#include "core/machine.h"
#include "core/notice.h"
#include "core/text.h"
#include "devices/wav/data_codes.h"
#include "devices/wav/wav_device.h"
#include "devices/wav/wav_internal.h"

namespace {

void errorInfo(Machine& m, const std::string& text) {
  question(m, text, " Error : ", Buttons::Ok, Icon::Information);
}

// Text codes: one number per step, each checked against 0..1515. Only the
// first N values (N from the counting pass) go into the buffer; missing ones
// stay 0, so the buffer is always N values followed by the zero tail.
bool writeTextCodes(Machine& m) {
  WavState& w = m.wav;
  const uint64_t size = w.source.size();
  uint64_t pos = 0;
  uint32_t step = 0;
  char window[129];
  while (pos < size) {
    const size_t n = w.source.readSome(pos, window, 128);
    window[n] = 0;
    const TextNumber num = readTextNumber(window);
    const int64_t v = truncateValue(num.value);
    if (v < 0 || v > kMaxCode) {
      errorBox(m, format(" Wrong data = %d found at step = %d ", shownValue(v), static_cast<int>(step)),
               " Txt-file is not open ");
      closeDataFile(m);
      closeBuffer(m);
      m.host->sleepMs(2);
      return false;
    }
    if (step < w.bufferCount) w.buffer.put(static_cast<int32_t>(v));
    ++step;
    pos += num.consumed + 1;
  }
  if (step < w.bufferCount) w.buffer.putZeros(w.bufferCount - step);
  return true;
}

void writeBinaryCodes(WavState& w) {
  std::vector<uint8_t> piece(1 << 16);
  std::vector<int32_t> codes(piece.size());
  uint64_t done = 0;
  while (done < w.bufferCount) {
    const size_t want = static_cast<size_t>(std::min<uint64_t>(piece.size(), w.bufferCount - done));
    const size_t got = w.source.readSome(done, piece.data(), want);
    for (size_t i = 0; i < got; ++i) codes[i] = codeOfByte(piece[i]);
    w.buffer.append(codes.data(), got);
    if (got < want) {  // the file shrank since it was opened: the rest stays 0
      w.buffer.putZeros(w.bufferCount - done - got);
      break;
    }
    done += got;
  }
}

// WAV samples: pieces of at most 65536 signed 16-bit little-endian samples,
// each sign-extended. Samples a short read leaves out are 0.
bool writeWavSamples(WavState& w) {
  constexpr size_t kPiece = 65536;
  std::vector<uint8_t> piece(2 * kPiece);
  std::vector<int32_t> samples(kPiece);
  uint64_t done = 0;
  bool ok = true;
  while (done < w.bufferCount) {
    const size_t want = static_cast<size_t>(std::min<uint64_t>(kPiece, w.bufferCount - done));
    const size_t got = w.source.readDirect(w.wavDataOffset + 2 * done, piece.data(), 2 * want) / 2;
    for (size_t i = 0; i < got; ++i) samples[i] = static_cast<int16_t>(piece[2 * i] | (piece[2 * i + 1] << 8));
    w.buffer.append(samples.data(), got);
    if (got < want) {
      w.buffer.putZeros(w.bufferCount - done - got);
      // A short read counts as a failure for a recording of one piece.
      if (w.bufferCount <= kPiece) ok = false;
      break;
    }
    done += got;
  }
  return ok;
}

}  // namespace

bool buildBuffer(Machine& m) {
  WavState& w = m.wav;
  if (w.buffer.isOpen()) return true;
  if (w.dataFileOpen && w.dataFileKind != DataFileKind::Text && w.dataFileKind != DataFileKind::Binary) {
    errorInfo(m, " Unsupported data.  Dat-file  not  created ");
    return false;
  }
  if (!w.buffer.create(kScratchName)) {
    errorInfo(m, " Failure.  File  OurData.dat  not  created ");
    return false;
  }
  bool samplesOk = true;
  if (w.wavFileOpen) {
    samplesOk = writeWavSamples(w);
  } else if (w.dataFileKind == DataFileKind::Binary) {
    writeBinaryCodes(w);
  } else if (!writeTextCodes(m)) {
    return false;
  }
  w.buffer.putZeros(kBufferTail);
  // A full disk or a short write: the file does not hold the buffer.
  if (!w.buffer.finishWriting()) {
    closeBuffer(m);
    errorInfo(m, " Failure.  File  OurData.dat  not  created ");
    return false;
  }
  if (!w.buffer.map(w.bufferCount + kBufferTail)) {
    errorInfo(m, "  Failure:   AB-buffer  was not  created.  ");
    closeBuffer(m);
    return false;
  }
  w.readPos = 0;
  if (!w.wavFileOpen) w.pulseCount = w.dF;
  return samplesOk;
}
