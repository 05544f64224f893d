// Arbitrary bytes as a data file: the first byte chooses a text file (T) or a
// binary file (B); the rest is the file. Whatever buffer it gives is saved
// both ways and written as a short m-code and a 2ch-d3-28 WAV file.
#include "fuzz_target.h"
#include "wav_fuzz_support.h"

D328_FUZZ_TARGET(data_file) {
  if (size < 1 || size > (1u << 12)) return 0;
  WavFuzzBench b;
  const bool text = (data[0] & 1) == 0;
  b.open(text ? 'T' : 'B', text ? "in.txt" : "in.bin", data + 1, size - 1);
  if (!haveWavBuffer(*b.m)) return 0;
  b.channel(1, 174, 13);
  b.channel(1, 174, 14);
  for (int mode : {11, 9}) {
    b.channel(1, 170, 0);
    b.channel(1, 171, 0);
    b.channel(1, 174, mode);
    b.channel(1, 170, 0x83);
    b.channel(1, 171, 0xE8);
    b.channel(1, 174, 5);
    b.channel(1, 170, 0);
    b.channel(1, 171, 1);
    b.channel(1, 174, 6);
  }
  return 0;
}
