// Arbitrary bytes as a saved machine state. Each input is read twice: as it
// stands (the header, length and checksum checks), and with magic, version,
// length and checksum made right so that every field reaches the range checks.
// A state that is accepted runs for a bounded number of idle passes and has its
// frame computed: whatever the checks let through must run safely.
#include <memory>
#include <string>

#include "fuzz_target.h"
#include "core/machine.h"
#include "state/state_codec.h"
#include "state/state_file.h"
#include "frontend/front_end.h"
#include "devices/terminal/terminal_text.h"

namespace {

void putLittle(std::string& s, size_t at, uint64_t v, int n) {
  for (int i = 0; i < n; ++i) s[at + i] = static_cast<char>((v >> (8 * i)) & 0xFF);
}

void runAccepted(Machine& m) {
  ScriptedHost host;
  m.host = &host;
  m.tape.openedFileIn = 0;  // a state's tape is never opened here
  for (int pass = 0; pass < 2000; ++pass) idlePass(m);
  Frame frame;
  computeFrame(m, frame);
  for (int row = 0; row < 24; ++row) (void)terminalRowUtf8(m, row);
}

}  // namespace

D328_FUZZ_TARGET(state_file) {
  if (size > kStateMaxBytes) return 0;
  {
    auto m = std::make_unique<Machine>();
    if (decodeMachineState(data, size, *m, 1000).empty()) runAccepted(*m);
  }
  if (size < 24) return 0;
  std::string s(reinterpret_cast<const char*>(data), size);
  s.replace(0, 8, "D328STAT");
  putLittle(s, 8, kStateVersion, 4);
  putLittle(s, 12, size - 24, 4);
  putLittle(s, size - 8, fnv1a64(reinterpret_cast<const uint8_t*>(s.data()), size - 8), 8);
  auto m = std::make_unique<Machine>();
  if (decodeMachineState(reinterpret_cast<const uint8_t*>(s.data()), size, *m, 1000).empty()) runAccepted(*m);
  return 0;
}
