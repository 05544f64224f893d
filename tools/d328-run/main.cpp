// d328-run: the emulator without a window. Applies key, menu and text tokens
// to a freshly started machine, as a user would in the window, and prints the
// terminal screen (and with --report the machine's state).
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "core/file_open.h"
#include "d328-run/monitor_input.h"
#include "d328-run/options.h"
#include "d328-run/runner_host.h"
#include "disasm/instruction_trace.h"
#include "disasm/label_table.h"
#include "frontend/front_end.h"
#include "monitor/monitor.h"

namespace {

int usageError(const std::string& message) {
  std::cerr << "d328-run: " << message << "\n";
  return 2;
}

// A run stopped because it only answered boxes.
constexpr int kEndlessBoxesStatus = 3;

int failure(const std::string& message) {
  std::cerr << "d328-run: " << message << "\n";
  return 1;
}

struct Runner : TokenRoad {
  std::unique_ptr<Machine> m = std::make_unique<Machine>();
  ScriptedHost host;
  uint64_t stepLimit = 100000000;
  uint64_t tokensTaken = 0;  // tokens applied so far (a run moves on with each)

  // What the tokens ask of the runner: the chooser's answer, the virtual clock, running.
  void answerNextChooser(const std::string& path) override { host.files.push_front(path); }
  void advanceClock(uint64_t ms) override { host.now += static_cast<uint32_t>(ms); }
  void tokenTaken() override { ++tokensTaken; }

  // The run road's limits for this runner: its step limit over the whole run.
  RunLimits limits(uint64_t count, bool keyWait) const {
    RunLimits l;
    l.count = count;
    l.stepLimit = stepLimit;
    l.keyWait = keyWait;
    return l;
  }

  // Idle passes until the machine stops, waits for a terminal key with an
  // empty buffer, the step limit is reached or the stop rule stops it.
  void settle() override { runIdlePasses(*m, limits(UINT64_MAX, true), host.now); }

  // run:N - idle passes until N more instructions have run (or the machine
  // stopped); a program waiting for a key keeps executing its input instruction.
  void runInstructions(uint64_t n) override { runIdlePasses(*m, limits(n, false), host.now); }
};

// Applies tokens as the command line's are applied (see TokenPlayer).
void applyTokens(Runner& r, const std::vector<RunToken>& tokens) { TokenPlayer(*r.m, r.host, r).apply(tokens); }

// The monitor's way to the runner: its tokens, and the state files.
class RunnerMonitorShell : public MonitorShell {
 public:
  explicit RunnerMonitorShell(Runner& r) : r_(r) {}
  std::string press(const std::vector<std::string>& texts) override {
    std::vector<RunToken> tokens;
    if (auto e = readRunTokens(texts, tokens)) return *e;
    applyTokens(r_, tokens);
    return "";
  }
  bool runUntilStop() override {
    r_.settle();
    return true;
  }
  bool saveState(const std::string& path) override { return saveStateToFile(*r_.m, path); }
  bool loadState(const std::string& path) override { return loadStateIntoWindow(*r_.m, path); }
  std::string snapshot() override { return machineSnapshot(*r_.m); }
  bool restore(const std::string& state) override { return restoreSnapshot(*r_.m, state); }

 private:
  Runner& r_;
};

// Monitor commands line by line until quit or the end of the input; a
// command not typed on a terminal is echoed after the prompt, so that the
// output reads as a session. Gives why the input stopped short, or nothing.
std::string runMonitor(Runner& r, int fd, bool standardInput, const LabelTable& labels) {
  RunnerMonitorShell shell(r);
  Monitor monitor(*r.m, shell);
  monitor.setStepLimit(r.stepLimit);
  monitor.setLabels(labels);
  MonitorInput input(fd, standardInput);
  std::string line;
  while (!monitor.quitRequested() && !r.m->quitRequested && input.next(line)) {
    if (!input.typed()) std::cout << kMonitorPrompt << line << "\n";
    std::cout << monitor.execute(line) << std::flush;
  }
  return input.failure();
}

}  // namespace

int main(int argc, char** argv) {
  RunOptions o;
  if (auto error = parseRunOptions(argc, argv, o)) return usageError(*error);
  if (o.help) {
    std::cout << kRunnerUsage;
    return 0;
  }
  if (o.version) {
    std::cout << kRunnerVersion;
    return 0;
  }
  Runner r;
  r.stepLimit = o.stepLimit;
  r.host.answers.assign(o.answers.begin(), o.answers.end());
  if (o.defaultAnswer) r.host.defaultAnswer = *o.defaultAnswer;
  r.host.files.assign(o.files.begin(), o.files.end());
  r.host.numbers.assign(o.numbers.begin(), o.numbers.end());

  attachHost(*r.m, r.host);
  BoxLoopGuard guard(o.boxLimit);
  attachRunnerHost(r.host, std::cerr, guard, [&r] { return RunProgress{r.m->instructionsExecuted, r.tokensTaken}; });

  LabelTable labels;
  std::FILE* traceFile = nullptr;
  std::unique_ptr<InstructionTrace> trace;
  int status = 0;
  try {
    startUp(*r.m);
    if (!o.loadState.empty() && !loadStateIntoWindow(*r.m, o.loadState))
      return failure("state not loaded from " + o.loadState);

    std::string why;
    if (!o.symbolsFile.empty() && !readLabelFile(o.symbolsFile, labels, why)) return failure(why);

    if (!o.traceFile.empty()) {
      traceFile = std::fopen(o.traceFile.c_str(), "w");
      if (!traceFile) return failure("cannot write the trace " + o.traceFile + ": " + std::strerror(errno));
      trace = std::make_unique<InstructionTrace>(traceFile, o.traceFrom);
      trace->setLabels(&labels);
      r.m->observer = trace.get();
    }

    // After a key, menu or text token the machine settles (runs until it stops
    // or waits for a key), unless the next token is run: or time:, which go on
    // with the program as it runs. Nothing settles after run: or time:.
    const size_t n = o.tokens.size();
    applyTokens(r, o.tokens);
    ++r.tokensTaken;  // the final settle is a step of its own
    if (n == 0 || o.tokens.back().kind == RunToken::Input) r.settle();
    if (o.monitor) {
      std::string stopped;
      if (o.monitorScript.empty()) {
        stopped = runMonitor(r, STDIN_FILENO, true, labels);
      } else {
        // A script is read as a stream (a pipe or a FIFO too); a folder is not one.
        std::string why;
        const int fd = openForReading(o.monitorScript, FileKinds::RegularOrStream, why);
        if (fd < 0) return failure("cannot read the monitor script " + o.monitorScript + ": " + why);
        stopped = runMonitor(r, fd, false, labels);
        close(fd);
      }
      if (!stopped.empty()) {
        const std::string from = o.monitorScript.empty() ? "standard input" : o.monitorScript;
        status = failure("the monitor stopped reading " + from + ": " + stopped);
      }
    }
    if (status == 0 && !o.saveState.empty() && !saveStateToFile(*r.m, o.saveState))
      status = failure("state not saved to " + o.saveState);
  } catch (const EndlessBoxes& loop) {
    // The rest of the script is not applied and no state is saved; the screen
    // is printed as it stands.
    std::cerr << "d328-run: stopped after " << loop.count
              << " boxes in a row with no instruction run and no token taken; the box that repeats: " << loop.box
              << "\n";
    status = kEndlessBoxesStatus;
  }
  if (trace) {
    r.m->observer = nullptr;
    const bool written = !trace->failed() && std::fflush(traceFile) == 0;
    if (std::fclose(traceFile) != 0 || !written) status = failure("the trace " + o.traceFile + " is incomplete");
  }
  if (!o.monitor) std::cout << screenText(*r.m);
  if (o.report) std::cout << machineReport(*r.m);
  return status;
}
