// One-channel encodings (modes 1, 2, 5, 6). Every bit is dM samples in four
// phases: A (dF pulse samples), B (dC gap), C (dF pulse), D (dC gap). What
// each phase holds depends on the bit and on the bit before it:
//
//   m-code           b = p, 1   b = p, 0   b != p, 1   b != p, 0
//     A              P[k]       -P[k]      -P0         P0
//     B              -P0        P0         -P0         P0
//     C              -P[k]      P[k]       -P[k]       P[k]
//     D              P0         -P0        P0          -P0
//
//   s-code           b = p      b != p
//     A              P[k]       0
//     B, D           0          0
//     C              P[k]       P[k]
//
// Modes 1 and 2 frame the data with a lead-in (128 zero bytes, 230, the
// count N - 1 in two bytes) and two zero bytes; modes 5 and 6 send the data
// bytes alone. The four possible bit shapes are built once per file.
#include <vector>

#include "core/machine.h"
#include "core/text.h"
#include "devices/wav/data_codes.h"
#include "devices/wav/wav_internal.h"
#include "devices/wav/wav_output.h"

namespace {

struct MonoShapes {
  // Indexed by 2 * (b == p) + b.
  std::vector<uint8_t> shape[4];
};

MonoShapes buildShapes(const WavState& w, const int32_t* P, bool mcode) {
  MonoShapes s;
  const int64_t P0 = P[0];
  for (int same = 0; same < 2; ++same) {
    for (int b = 0; b < 2; ++b) {
      std::vector<uint8_t>& v = s.shape[2 * same + b];
      const int64_t sg = b ? -1 : 1;  // m-code: bit 1 is the negative image of bit 0
      for (uint32_t k = 0; k < w.dF; ++k)
        appendSample(v, mcode ? (same ? -sg * P[k] : sg * P0) : (same ? P[k] : 0));
      for (uint32_t k = 0; k < w.dC; ++k) appendSample(v, mcode ? sg * P0 : 0);
      for (uint32_t k = 0; k < w.dF; ++k) appendSample(v, mcode ? sg * P[k] : P[k]);
      for (uint32_t k = 0; k < w.dC; ++k) appendSample(v, mcode ? -sg * P0 : 0);
    }
  }
  return s;
}

class BitSender {
 public:
  BitSender(SampleSink& sink, const MonoShapes& shapes) : sink_(sink), shapes_(shapes) {}
  void sendByte(uint8_t byte) {
    for (int i = 7; i >= 0 && !sink_.done(); --i) {
      const int b = (byte >> i) & 1;
      const std::vector<uint8_t>& v = shapes_.shape[2 * (b == previous_) + b];
      sink_.putBytes(v.data(), v.size());
      previous_ = b;
    }
  }

 private:
  SampleSink& sink_;
  const MonoShapes& shapes_;
  int previous_ = 0;
};

}  // namespace

bool writeWavMono(Machine& m) {
  WavState& w = m.wav;
  const int mode = w.wavMode;
  const bool mcode = mode == 2 || mode == 5;
  const bool framed = mode == 1 || mode == 2;
  const uint32_t N = w.bufferCount;
  WavJob job;
  job.channels = 1;
  const uint64_t bits = 8 * (uint64_t(N) + (framed ? 133 : 0));
  job.fullSize = bits * w.dM * 2;
  job.dataSize = static_cast<uint32_t>(job.fullSize);
  job.defaultName = format(mcode ? "001_Our_%u_m-code_dM-%u_dF-%u_N-%u.wav" : "001_Our_%u_s-code_dM-%u_dF-%u_N-%u.wav",
                           w.sampleRate, w.dM, w.dF, N - 1);
  const int32_t* buf = w.buffer.data();
  const MonoShapes shapes = buildShapes(w, buf + w.pulseBase, mcode);
  return writeWavFile(m, job, [&](SampleSink& sink) {
    BitSender out(sink, shapes);
    if (framed) {
      for (int i = 0; i < 128; ++i) out.sendByte(0);
      out.sendByte(230);
      // For more than 65536 codes the count no longer fits two bytes: its low 16 bits are sent.
      out.sendByte(static_cast<uint8_t>((N - 1) / 256));
      out.sendByte(static_cast<uint8_t>((N - 1) % 256));
    }
    for (uint32_t i = 0; i < N && !sink.done(); ++i) out.sendByte(byteOfCode(buf[i]));
    if (framed) {
      out.sendByte(0);
      out.sendByte(0);
    }
  });
}
