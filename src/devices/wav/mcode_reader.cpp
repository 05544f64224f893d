// Reading a recording back: the s-code to m-code converter of command 1 and
// the m-code bit reader of INPO 174.
//
// The converter turns an s-code recording into a two-level signal: every
// pulse (a sample above 1) flips the level, which is then held over the dF + 2
// samples behind it; without a pulse every second sample is examined. It
// works in place, front to back, writing each element once.
//
// The reader delivers one bit per INPO: the sign of the sample at readPos.
// It looks readStep samples ahead; when the level there differs, the next
// step is lengthened by readJump (three quarters of a bit) so that the reader
// lands in the middle of the following bit.
#include <algorithm>

#include "core/machine.h"
#include "core/text.h"
#include "devices/wav/wav_device.h"
#include "devices/wav/wav_internal.h"

void convertScodeToMcode(int32_t* buf, uint32_t total, uint32_t dF) {
  if (total == 0) return;
  int32_t level = -32000;
  buf[0] = level;
  const uint64_t hold = uint64_t(dF) + 2;
  uint64_t i = 1;
  while (i < total) {
    // Stretches without a pulse, four examined samples at a time: the
    // samples are looked at before any of them is overwritten, as one by one.
    while (i + 8 <= total &&
           ((buf[i] <= 1) & (buf[i + 2] <= 1) & (buf[i + 4] <= 1) & (buf[i + 6] <= 1))) {
      std::fill(buf + i, buf + i + 8, level);
      i += 8;
    }
    if (i >= total) break;
    // The examined sample and the ones behind it take the level; a pulse
    // flips it and holds it longer. Nothing is written past the buffer.
    if (buf[i] > 1) {
      level = -level;
      const uint64_t end = std::min<uint64_t>(total, i + 1 + hold);
      std::fill(buf + i, buf + end, level);
      i = end;
    } else {
      buf[i] = level;
      if (i + 1 < total) buf[i + 1] = level;
      i += 2;
    }
  }
}

void mcodeReader(Machine& m, int cell) {
  WavState& w = m.wav;
  if (!haveWavBuffer(m)) {
    deviceMessage(m, " There is no buffer with wav-data. ", " Stop machine. ");
    stopMachine(m);
    return;
  }
  if (w.readPos == 0) {
    if (!deviceQuestion(m, format(" dF  =  %u ,  dM  =  %u , Step = %u ", w.dF, w.dM, w.readStep),
                        "Yes - load m-code,  No - Stop ")) {
      stopMachine(m);
      return;
    }
    w.readPos = 2;
    w.readExtra = 0;
    w.readJump = static_cast<uint32_t>(3ull * w.dM / 4);
  }
  const uint64_t total = bufferTotal(m);
  const uint64_t end = total - kReaderMargin;
  const int32_t* buf = w.buffer.data();
  // Every index is checked against the buffer: a position or a look-ahead
  // past its end reads as level 0 and the reading ends.
  const uint64_t pos = w.readPos;
  const int bit = pos < total && buf[pos] > 0 ? 1 : 0;
  const uint64_t aheadAt = pos + w.readStep;
  const int ahead = aheadAt < total && buf[aheadAt] > 0 ? 1 : 0;
  const uint64_t next = pos + w.readStep + w.readExtra;
  w.readExtra = bit == ahead ? 0 : w.readJump;
  if (next >= end) {
    deviceMessage(m, " Loading failed. ", " Stop machine. ");
    w.readPos = 0;
    stopMachine(m);
  } else {
    w.readPos = static_cast<uint32_t>(next);
  }
  storeDeviceByte(m, cell, bit);
}
