// Arbitrary bytes as a saved machine state. Each input is read twice: as it
// stands (the header, length and checksum checks), and with magic, version,
// length and checksum made right so that every field reaches the range checks.
// A state that is accepted runs for a bounded number of idle passes and has its
// frame computed: whatever the checks let through must run safely.
#include <string>

#include "core/machine.h"
#include "fuzz_support.h"
#include "fuzz_target.h"
#include "state/state_codec.h"
#include "state/state_file.h"
#include "frontend/front_end.h"
#include "devices/terminal/terminal_text.h"

namespace {

void putLittle(std::string& s, size_t at, uint64_t v, int n) {
  for (int i = 0; i < n; ++i) s[at + i] = static_cast<char>((v >> (8 * i)) & 0xFF);
}

void runAccepted(Machine& m) {
  for (int pass = 0; pass < 2000; ++pass) idlePass(m);
  Frame frame;
  computeFrame(m, frame);
  for (int row = 0; row < 24; ++row) (void)terminalRowUtf8(m, row);
}

// Decodes into the session's machine, brought back to its start first (what a
// state does not hold stays as a fresh machine has it); a state's tape is never
// opened here, whatever the decoding left behind.
void decodeAndRun(const uint8_t* data, size_t size) {
  Machine& m = FuzzSession::get().fresh();
  const bool accepted = decodeMachineState(data, size, m, 1000).empty();
  m.tape.openedFileIn = 0;
  if (accepted) runAccepted(m);
}

}  // namespace

D328_FUZZ_TARGET(state_file) {
  if (size > kStateMaxBytes) return 0;
  decodeAndRun(data, size);
  if (size < 24) return 0;
  std::string s(reinterpret_cast<const char*>(data), size);
  s.replace(0, 8, "D328STAT");
  putLittle(s, 8, kStateVersion, 4);
  putLittle(s, 12, size - 24, 4);
  putLittle(s, size - 8, fnv1a64(reinterpret_cast<const uint8_t*>(s.data()), size - 8), 8);
  decodeAndRun(reinterpret_cast<const uint8_t*>(s.data()), size);
  return 0;
}
