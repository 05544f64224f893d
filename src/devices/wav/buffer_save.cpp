// Commands 13 and 14 save the first N values of the buffer in the current
// directory: as decimal lines ("001_Our_buffer.txt") or as one byte per value
// ("001_Our_buffer.bin"). A file that cannot be written whole is not left
// under its name.
#include <charconv>
#include <vector>

#include "core/machine.h"
#include "devices/wav/data_codes.h"
#include "devices/wav/output_file.h"
#include "devices/wav/wav_device.h"
#include "devices/wav/wav_internal.h"

bool saveBuffer(Machine& m, int command) {
  if ((command != 13 && command != 14) || !haveWavBuffer(m)) return false;
  OutputFile out;
  if (!out.createWhole(command == 13 ? "001_Our_buffer.txt" : "001_Our_buffer.bin")) return false;
  const int32_t* v = m.wav.buffer.data();
  const uint32_t n = m.wav.bufferCount;
  std::vector<char> block(1 << 16);
  size_t used = 0;
  for (uint32_t i = 0; i < n; ++i) {
    if (block.size() - used < 16) {
      out.write(block.data(), used);
      used = 0;
    }
    if (command == 13) {
      used = static_cast<size_t>(std::to_chars(block.data() + used, block.data() + block.size(), v[i]).ptr -
                                 block.data());
      block[used++] = '\n';
    } else {
      block[used++] = static_cast<char>(byteOfCode(v[i]));
    }
  }
  out.write(block.data(), used);
  return out.close();
}
