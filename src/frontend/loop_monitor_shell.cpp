// The runner's tokens of the monitor's press, applied in a shell that runs the
// machine in its own loop: the keys go down and up, the menu items are chosen,
// the text is typed; the loop then runs what they started.
#include "frontend/loop_monitor_shell.h"

#include "frontend/front_end.h"

namespace {

// Nothing settles here: the shell's loop runs the machine after the command.
class LoopTokenRoad : public TokenRoad {
 public:
  LoopTokenRoad(Machine& m, const std::function<void(const std::string&)>& chooser,
                const std::function<void(uint64_t)>& clock)
      : m_(m), chooser_(chooser), clock_(clock) {}
  void answerNextChooser(const std::string& path) override { chooser_(path); }
  void advanceClock(uint64_t ms) override { clock_(ms); }
  void settle() override {}
  void runInstructions(uint64_t n) override {
    const uint64_t end = m_.instructionsExecuted + n;
    while (m_.machineRunning && !m_.quitRequested && m_.instructionsExecuted < end) idlePass(m_);
  }

 private:
  Machine& m_;
  const std::function<void(const std::string&)>& chooser_;
  const std::function<void(uint64_t)>& clock_;
};

}  // namespace

std::string LoopMonitorShell::press(const std::vector<std::string>& texts) {
  std::vector<RunToken> tokens;
  if (auto e = readRunTokens(texts, tokens)) return *e;
  LoopTokenRoad road(m_, answerChooser_, advanceClock_);
  TokenPlayer(m_, held_, road).apply(tokens);
  return "";
}

bool LoopMonitorShell::saveState(const std::string& path) { return saveStateToFile(m_, path); }
bool LoopMonitorShell::loadState(const std::string& path) { return loadStateIntoWindow(m_, path); }
std::string LoopMonitorShell::snapshot() { return machineSnapshot(m_); }
bool LoopMonitorShell::restore(const std::string& state) { return restoreSnapshot(m_, state); }
