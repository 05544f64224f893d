// Two-channel encodings (modes 3 "2ch-d3-28" and 4 "2ch-s-pulse"). A file is
// six sections: lead-in, pause, data, pause, lead-out, silence. The data
// section gives every code nine cells (its eight bits, most significant first,
// and an odd-parity bit); a cell is dF pulse frames and dC gap frames:
//
//   mode 3, bit 0:  left s0 * P[k], right s1 * P0      then (s0 * P0, s1 * P0)
//   mode 3, bit 1:  left s0 * P0,   right s1 * P[k]    then (s0 * P0, s1 * P0)
//   mode 4, bit 0:  (P[k], 0)                           then (0, 0)
//   mode 4, bit 1:  (0, P[k])                           then (0, 0)
//
// In mode 3 the running signs s0 and s1 follow the last pulse frame of each
// cell (-1 when its value is 0 or below). With swapChannels every data byte is
// inverted and the parity taken as even. The cell shapes for every
// combination of signs and bit are built once per file.
#include <bitset>
#include <vector>

#include "core/machine.h"
#include "core/text.h"
#include "devices/wav/data_codes.h"
#include "devices/wav/wav_internal.h"
#include "devices/wav/wav_output.h"

namespace {

struct Cell {
  std::vector<uint8_t> frames;
  int next0 = 1, next1 = 1;  // running signs after the cell
};

// Index of a cell shape: signs (as 0 for +1, 1 for -1) and bit.
int cellIndex(int s0, int s1, int b) { return 4 * (s0 < 0) + 2 * (s1 < 0) + b; }

std::vector<Cell> buildCells(const WavState& w, const int32_t* P, bool d3mode) {
  std::vector<Cell> cells(8);
  const int64_t P0 = P[0];
  for (int s0 : {1, -1}) {
    for (int s1 : {1, -1}) {
      for (int b = 0; b < 2; ++b) {
        Cell& c = cells[cellIndex(s0, s1, b)];
        int64_t left = 0, right = 0;
        for (uint32_t k = 0; k < w.dF; ++k) {
          if (d3mode) {
            left = s0 * (b ? P0 : P[k]);
            right = s1 * (b ? P[k] : P0);
          } else {
            left = b ? 0 : P[k];
            right = b ? P[k] : 0;
          }
          appendSample(c.frames, left);
          appendSample(c.frames, right);
        }
        c.next0 = d3mode ? (left <= 0 ? -1 : 1) : s0;
        c.next1 = d3mode ? (right <= 0 ? -1 : 1) : s1;
        for (uint32_t k = 0; k < w.dC; ++k) {
          appendSample(c.frames, d3mode ? c.next0 * P0 : 0);
          appendSample(c.frames, d3mode ? c.next1 * P0 : 0);
        }
      }
    }
  }
  return cells;
}

void frames(SampleSink& sink, uint64_t count, int64_t left, int64_t right) {
  for (uint64_t i = 0; i < count && !sink.done(); ++i) {
    sink.put(left);
    sink.put(right);
  }
}

}  // namespace

bool writeWavStereo(Machine& m) {
  WavState& w = m.wav;
  const bool d3mode = w.wavMode == 3;
  const uint32_t N = w.bufferCount;
  WavJob job;
  job.channels = 2;
  job.fullSize = 4 * (2 * uint64_t(w.dF) + 2 * uint64_t(w.pauseFrames) + 9 * uint64_t(N) * w.dm + w.dM);
  job.dataSize = static_cast<uint32_t>(job.fullSize);
  const char* name = d3mode ? (w.swapChannels ? "001_Our_%u_swap2ch-d3-28_dm-%u_dF-%u_N-%u.wav"
                                              : "001_Our_%u_2ch-d3-28_dm-%u_dF-%u_N-%u.wav")
                            : (w.swapChannels ? "001_Our_%u_swap2ch-s-pulse_dm-%u_dF-%u_N-%u.wav"
                                              : "001_Our_%u_2ch-s-pulse_dm-%u_dF-%u_N-%u.wav");
  job.defaultName = format(name, w.sampleRate, w.dm, w.dF, N - 1);
  const int32_t* buf = w.buffer.data();
  const int32_t* P = buf + w.pulseBase;
  const std::vector<Cell> cells = buildCells(w, P, d3mode);
  const int64_t P0 = P[0];
  const int k0 = w.sign0, k1 = w.sign1;
  return writeWavFile(m, job, [&](SampleSink& sink) {
    // Lead-in and first pause.
    for (uint32_t k = 0; k < w.dF; ++k) {
      sink.put(d3mode ? (P0 - P[k]) * k0 / 2 : 0);
      sink.put(d3mode ? (P0 - P[k]) * k1 / 2 : 0);
    }
    frames(sink, w.pauseFrames, d3mode ? P0 * k0 : 0, d3mode ? P0 * k1 : 0);
    // Data: nine cells per code.
    int s0 = k0, s1 = k1;
    for (uint32_t i = 0; i < N && !sink.done(); ++i) {
      uint8_t d = byteOfCode(buf[i]);
      if (w.swapChannels) d = static_cast<uint8_t>(255 - d);
      const int ones = static_cast<int>(std::bitset<8>(d).count());
      const int parity = w.swapChannels ? (ones % 2 == 0) : (ones % 2 == 1);
      for (int bit = 0; bit < 9; ++bit) {
        const int b = bit < 8 ? (d >> (7 - bit)) & 1 : parity;
        const Cell& c = cells[cellIndex(s0, s1, b)];
        sink.putBytes(c.frames.data(), c.frames.size());
        s0 = c.next0;
        s1 = c.next1;
      }
    }
    // Second pause and lead-out with the signs the data left, then silence.
    frames(sink, w.pauseFrames, d3mode ? P0 * s0 : 0, d3mode ? P0 * s1 : 0);
    for (uint32_t k = 0; k < w.dF; ++k) {
      sink.put(d3mode ? (P0 + P[k]) * s0 / 2 : 0);
      sink.put(d3mode ? (P0 + P[k]) * s1 / 2 : 0);
    }
    frames(sink, w.dM, 0, 0);
  });
}
