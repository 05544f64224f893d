// Stepping backwards: the recording, back and reverse-go.
#include "monitor/monitor.h"

#include "core/machine.h"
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
  record_.checkpointNow();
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

bool Monitor::goBackTo(uint64_t target, std::string& why) {
  const std::optional<uint64_t> from = record_.restoreAtOrBefore(target);
  if (!from) return why = "the state recorded there cannot be restored", false;
  replayInstructions(m_, target - *from, {});
  record_.truncateAfter(target);
  record_.resume();
  rememberWatches(m_, stops_.debug);
  // The monitor stopped here: a breakpoint on this instruction is passed once.
  stops_.debug.passBreakAt = m_.PC & 32767;
  // In the shell's loop the machine stands as after STOP.
  if (shellLoop_) haltAsStopKey(m_);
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
    if (!record_.restoreAtOrBefore(start)) return error("the state recorded there cannot be restored");
    DebugStops scan = stops_.debug;
    for (Watch& w : scan.watches) w.ignore = 0;
    for (Breakpoint& p : scan.breakpoints) p.ignore = 0, p.every = 1;
    rememberWatches(m_, scan);
    std::optional<uint64_t> hit;
    std::string why;
    auto breakHolds = [&] {
      const int pc = m_.PC & 32767;
      const Breakpoint* p = scan.breakAt[pc] ? breakpointAt(scan, pc) : nullptr;
      return p && (!p->condition || conditionHolds(*p->condition, m_, scan.labels));
    };
    if (breakHolds() && m_.instructionsExecuted < now) hit = m_.instructionsExecuted, why = "breakpoint at";
    replayInstructions(m_, end - start, [&](int pc) {
      const std::string watch = watchStopText(m_, scan, pc);
      if (!watch.empty() && m_.instructionsExecuted < now) hit = m_.instructionsExecuted, why = watch;
      if (breakHolds() && m_.instructionsExecuted < now) hit = m_.instructionsExecuted, why = "breakpoint at";
      return false;
    });
    if (!hit) continue;
    const std::string note = outsideNote(*hit, now);
    std::string failed;
    if (!goBackTo(*hit, failed)) return error(failed);
    if (why == "breakpoint at") return "stop: back at the breakpoint at " + lineAtPC() + "\n" + note;
    return "stop: back at the last change of a watch: " + why.substr(6) + note;
  }
  std::string failed;
  const std::string note = outsideNote(counts.front(), now);
  if (!goBackTo(counts.front(), failed)) return error(failed);
  return "stop: back at the start of the recording, " + lineAtPC() + "\n" + note;
}
