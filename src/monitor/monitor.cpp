// The monitor's core: addresses and lines, how its commands run the machine,
// and the commands of the session (help, quit, press, states, symbols).
#include "monitor/monitor.h"

#include "core/machine.h"
#include "instructions/channel_input.h"
#include "instructions/handlers.h"
#include "instructions/run_road.h"
#include "monitor/monitor_args.h"

using namespace monitor_args;

namespace {

// The trace of a run: the line of every instruction before it executes,
// while the run lasts; an observer the machine had (the runner's trace file)
// still sees every instruction.
class TraceLines : public InstructionObserver {
 public:
  TraceLines(Machine& m, bool on, const LabelTable& labels)
      : m_(m), previous_(m.observer), on_(on), labels_(labels) {
    if (on_) m_.observer = this;
  }
  ~TraceLines() override {
    if (on_) m_.observer = previous_;
  }
  TraceLines(const TraceLines&) = delete;
  TraceLines& operator=(const TraceLines&) = delete;
  void beforeInstruction(const Machine& m) override {
    lines_ += "trace: " + lineAtPC(m, &labels_) + "\n";
    if (previous_) previous_->beforeInstruction(m);
  }
  void afterInstruction(const Machine& m) override {
    if (previous_) previous_->afterInstruction(m);
  }
  const std::string& lines() const { return lines_; }

 private:
  Machine& m_;
  InstructionObserver* previous_;
  bool on_;
  const LabelTable& labels_;
  std::string lines_;
};

}  // namespace

Monitor::Monitor(Machine& m, MonitorShell& shell) : m_(m), shell_(shell) {
  stops_.describe = [this](const Machine& machine, const StopEvent& e) {
    return describeStopWith(machine, e, &labels_, finishing_);
  };
  stops_.breakFires = [this](Machine& machine, int pc) { return breakpointFires(machine, pc); };
  stops_.watchFires = [this](Machine& machine, const Watch& w) { return watchFires(machine, w); };
}

Monitor::~Monitor() {
  disarmDebugStops(m_, stops_);
  record_.stop();
}

void Monitor::stopsChanged() { armDebugStops(m_, stops_); }

std::string Monitor::line(int a) const {
  int length = 0;
  return monitorLine(m_, a, length, &labels_);
}

std::string Monitor::lineAtPC() const { return line(m_.PC); }

bool Monitor::address(const std::string& s, int& a, std::string& why) const {
  // A label, with an offset after + or -.
  const size_t sign = s.find_first_of("+-", 1);
  const std::string name = s.substr(0, sign);
  if (isLabelName(name)) {
    const std::optional<int> at = labels_.address(name);
    if (!at) return why = "no label " + name + (labels_.empty() ? " (symbols FILE reads them)" : ""), false;
    uint64_t offset = 0;
    if (sign != std::string::npos && !readNumber(s.substr(sign + 1), 32767, offset))
      return why = "not an offset: " + s.substr(sign), false;
    const long v = *at + (sign == std::string::npos ? 0 : s[sign] == '+' ? 1 : -1) * static_cast<long>(offset);
    if (v < 0 || v > 32767) return why = s + " is outside memory (00000-32767)", false;
    a = static_cast<int>(v);
    return true;
  }
  int64_t v = 0;
  if (!readNumberText(s, INT64_MAX, v)) return why = "not an address: " + s, false;
  if (v > 32767) return why = s + " is outside memory (00000-32767)", false;
  a = static_cast<int>(v);
  return true;
}

bool Monitor::range(const std::string& s, int& first, int& last, std::string& why) const {
  const size_t dash = s.find('-', 1);
  // A label minus a number is one address; a range from a label to a number
  // writes the number as 0x or with a second label.
  if (dash == std::string::npos || (labels_.address(s.substr(0, dash)) && address(s, first, why)))
    return address(s, first, why) && (last = first, true);
  if (!address(s.substr(0, dash), first, why) || !address(s.substr(dash + 1), last, why)) return false;
  if (last < first) return why = "the range ends before it begins: " + s, false;
  return true;
}

std::string Monitor::run(uint64_t steps, int until, std::optional<DebugStops::Return> ret) {
  // The run's own conditions. The program resumed on the breakpoint that
  // made the last stop executes that instruction first (the stop rule keeps
  // passBreakAt for it); a breakpoint where a run begins otherwise stops it.
  stops_.untilAt = until;
  stops_.stepsLeft = stops_.stepsAsked = steps;
  stops_.returnStop = ret;
  armDebugStops(m_, stops_);
  // Going back never replays across the start of a run (GO, a changed PC).
  if (record_.on()) record_.runStarts(m_.instructionsExecuted);
  const uint64_t stopsBefore = stops_.stopCount;
  if (m_.machineRunning != 1) op::go(m_);  // as GO keyed in: the program runs from PC
  TraceLines trace(m_, trace_, labels_);
  if (!shell_.runUntilStop()) {
    // The shell's loop runs the program; steps are done here, and their stop
    // leaves the machine as after STOP, so that the loop does not run on.
    if (steps == 0) return "running from " + lineAtPC() + "\n";
    RunLimits limits;
    limits.count = steps;
    limits.batch = false;
    runRoad(m_, limits);
    haltAsStopKey(m_);
  }
  endRunConditions(m_, stops_);
  return trace.lines() + endOfRun(stopsBefore);
}

std::string Monitor::endOfRun(uint64_t stopsBefore) const {
  if (stops_.stopCount != stopsBefore) return stops_.lastStop;
  if (m_.quitRequested) return "stop: the machine was closed\n";
  if (m_.instructionsExecuted >= stepLimit_) return "stop: the step limit is reached at " + lineAtPC() + "\n";
  if (waitingForTerminalKey(m_)) return "stop: waiting for a key of the terminal at " + lineAtPC() + "\n";
  return "stop: the machine stopped at " + lineAtPC() + "\n";
}

std::string Monitor::help(const Args& args) {
  if (!args.empty()) return error("help takes no argument");
  return monitorHelp();
}

std::string Monitor::quit(const Args& args) {
  if (!args.empty()) return error("quit takes no argument");
  quit_ = true;
  return "";
}

std::string Monitor::press(const Args& args) {
  if (args.empty()) return error("press needs TOKEN...");
  const uint64_t stopsBefore = stops_.stopCount;
  const std::string why = shell_.press(args);
  if (!why.empty()) return error(why);
  rememberWatches(m_, stops_);
  if (m_.quitRequested) return "the emulator was closed (menu:exit): the monitor ends\n";
  // A stop the tokens' run made comes first.
  return (stops_.stopCount != stopsBefore ? stops_.lastStop : "") + "at " + lineAtPC() +
         (m_.machineRunning == 1 ? "" : "   (stopped)") + "\n";
}

std::string Monitor::saveState(const Args& args) {
  if (args.size() != 1) return error("save needs state FILE");
  if (!shell_.saveState(args[0])) return error("state not saved to " + args[0]);
  return "state saved to " + args[0] + "\n";
}

std::string Monitor::loadState(const Args& args) {
  if (args.size() != 1) return error("load needs state FILE");
  if (!shell_.loadState(args[0])) return error("state not loaded from " + args[0]);
  rememberWatches(m_, stops_);
  return "state loaded from " + args[0] + "\n";
}

bool Monitor::readSymbols(const std::string& path, std::string& why) { return readLabelFile(path, labels_, why); }

std::string Monitor::symbols(const Args& args) {
  std::string why;
  if (args.size() != 1) return error("symbols needs FILE");
  if (!readSymbols(args[0], why)) return error(why);
  return format("%zu labels from ", labels_.size()) + args[0] + "\n";
}
