// Arbitrary bytes as a WAV file opened with W: the RIFF walk, the buffer
// built from whatever it accepts, then the converter and a bounded number of
// bits of the m-code reader on that buffer.
#include "fuzz_target.h"
#include "wav_fuzz_support.h"

D328_FUZZ_TARGET(wav_file) {
  if (size > (1u << 20)) return 0;
  WavFuzzBench b;
  b.open('W', "in.wav", data, size);
  if (!haveWavBuffer(*b.m)) return 0;
  // Reader step from the first bytes, so odd steps and jumps are tried too.
  b.channel(1, 170, 0);
  b.channel(1, 171, size > 0 ? data[0] : 2);
  b.channel(1, 174, 3);
  for (int i = 0; i < 200; ++i) b.channel(0, 174, 0);
  b.channel(1, 171, size > 1 ? data[1] : 1);
  b.channel(1, 174, 1);
  for (int i = 0; i < 200; ++i) b.channel(0, 174, 0);
  return 0;
}
