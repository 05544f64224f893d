// Stepping backwards: the recording, back and reverse-go.
#include "monitor/monitor.h"

#include <functional>

#include "core/machine.h"
#include "instructions/run_road.h"
#include "monitor/monitor_args.h"

using namespace monitor_args;

std::string Monitor::record(const Args& args) {
  if (args.size() != 1 || (args[0] != "on" && args[0] != "off")) return error("record needs on or off");
  if (args[0] == "off") {
    record_.stop();
    hooks_.update();
    return "record off\n";
  }
  if (shell_.snapshot().empty()) return error("this shell keeps no states in memory: nothing can be recorded");
  record_.start(m_);
  hooks_.update();
  return "record on: back and reverse-go reach the instructions run from now on (at least 10 M back)\n";
}

std::string Monitor::outsideNote(uint64_t from, uint64_t to) const {
  const size_t n = record_.effectsBetween(from, to);
  if (n == 0) return "";
  return format("(%zu of the instructions undone reached outside the machine: what they printed, wrote to the tape "
                "or a WAV file, showed or waited for is not undone)\n",
                n);
}

namespace {

// Runs instructions one at a time as the run loop runs them, with no stop and
// no observer, asking afterEach after each (reverse-go's search).
void replayEach(Machine& m, uint64_t n, const std::function<void(int pc)>& afterEach) {
  InstructionObserver* observer = m.observer;
  DebugStops* stops = m.debugStops;
  m.observer = nullptr;
  m.debugStops = nullptr;
  RunLimits one;
  one.batch = false;
  for (uint64_t k = 0; k < n && m.machineRunning == 1; ++k) {
    const int pc = m.PC;
    runRoad(m, one);
    afterEach(pc);
  }
  m.observer = observer;
  m.debugStops = stops;
}

}  // namespace

void Monitor::replay(uint64_t n) {
  // The same road as the run that recorded them: the shell's, ended by a
  // count of steps, so that the machine stands as that run would have left it.
  InstructionObserver* observer = m_.observer;
  m_.observer = nullptr;
  DebugStops count;
  count.stepsLeft = count.stepsAsked = n;
  m_.debugStops = &count;
  if (!shell_.runUntilStop()) {
    RunLimits limits;
    limits.count = n;
    limits.batch = false;
    runRoad(m_, limits);
    haltAsStopKey(m_);
  }
  m_.debugStops = nullptr;
  m_.observer = observer;
  armDebugStops(m_, stops_);
}

bool Monitor::goBackTo(uint64_t target, std::string& why) {
  bool landed = false;
  const std::optional<uint64_t> from = record_.restoreAtOrBefore(target, landed);
  if (!from) return why = "the state recorded there cannot be restored", false;
  if (!landed && target > *from) replay(target - *from);
  record_.truncateAfter(target);
  record_.resume();
  rememberWatches(m_, stops_);
  // The monitor stopped here: a breakpoint on this instruction is passed once.
  stops_.passBreakAt = m_.PC & 32767;
  // The machine stands as after a stop of the monitor (STOP).
  if (!landed && target == *from) haltAsStopKey(m_);
  return true;
}

std::string Monitor::back(const Args& args) {
  uint64_t n = 1;
  if (args.size() > 1 || (args.size() == 1 && !readCount(args[0], 1000000000000ULL, n)))
    return error("back needs [N], N >= 1");
  if (!record_.on()) return error("nothing is recorded: record on keeps what runs from then on");
  const uint64_t now = m_.instructionsExecuted;
  const std::optional<uint64_t> oldest = record_.oldest();
  if (!oldest || *oldest + n > now)
    return error(format("back reaches %llu instructions at most (the recording begins there)",
                        static_cast<unsigned long long>(oldest && *oldest < now ? now - *oldest : 0)));
  std::string why;
  const std::string note = outsideNote(now - n, now);
  if (!goBackTo(now - n, why)) return error(why);
  return format("stop: back %llu to ", static_cast<unsigned long long>(n)) + lineAtPC() + "\n" + note;
}

std::string Monitor::reverseGo(const Args& args) {
  if (!args.empty()) return error("reverse-go takes no argument");
  if (!record_.on()) return error("nothing is recorded: record on keeps what runs from then on");
  const uint64_t now = m_.instructionsExecuted;
  const std::vector<uint64_t> counts = record_.checkpointCounts();
  if (counts.empty() || counts.front() >= now) return error("nothing recorded before this instruction");
  // From the latest stretch to the oldest, each replayed from its checkpoint:
  // the last breakpoint or watch hit before now.
  for (size_t k = counts.size(); k-- > 0;) {
    const uint64_t start = counts[k], end = k + 1 < counts.size() ? std::min(counts[k + 1], now) : now;
    if (start >= now) continue;
    bool landed = false;
    if (!record_.restoreAtOrBefore(start, landed, false))
      return error("the state recorded there cannot be restored");
    // The watches as they stand at the stretch's start; a hit counts by its
    // condition alone (no ignore, no counts).
    std::vector<Watch> watches = stops_.watches;
    for (Watch& w : watches) rememberWatch(m_, w);
    std::optional<uint64_t> hit;
    std::string why;
    auto breakHolds = [&] {
      const int pc = m_.PC & 32767;
      if (!stops_.breakAt[pc]) return false;
      const Breakpoint* p = breakpointAt(pc);
      return !p || !p->condition || conditionHolds(*p->condition, m_, labels_);
    };
    if (breakHolds() && m_.instructionsExecuted < now) hit = m_.instructionsExecuted, why = "";
    replayEach(m_, end - start, [&](int pc) {
      if (m_.instructionsExecuted >= now) return;
      for (Watch& w : watches) {
        std::optional<StopEvent> e = watchHit(m_, w, pc);
        if (!e) continue;
        const WatchRule& r = watchRules_[w.id];
        if (r.condition && !conditionHolds(*r.condition, m_, labels_)) continue;
        hit = m_.instructionsExecuted;
        why = describeStopWith(m_, *e, &labels_, false);
      }
      if (breakHolds()) hit = m_.instructionsExecuted, why = "";
    });
    if (!hit) continue;
    const std::string note = outsideNote(*hit, now);
    std::string failed;
    if (!goBackTo(*hit, failed)) return error(failed);
    if (why.empty()) return "stop: back at the breakpoint at " + lineAtPC() + "\n" + note;
    return "stop: back at the last change of a watch: " + why.substr(6) + note;
  }
  std::string failed;
  const std::string note = outsideNote(counts.front(), now);
  if (!goBackTo(counts.front(), failed)) return error(failed);
  return "stop: back at the start of the recording, " + lineAtPC() + "\n" + note;
}
