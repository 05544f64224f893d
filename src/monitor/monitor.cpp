// The monitor's commands on memory, breakpoints, watches and runs: each checks
// its arguments whole before anything changes.
#include "monitor/monitor.h"

#include <algorithm>

#include "core/machine.h"
#include "core/memory.h"
#include "core/system_area.h"
#include "core/text.h"
#include "core/x_register.h"
#include "instructions/handlers.h"

namespace {

std::string error(const std::string& what) { return "error: " + what + "\n"; }

// A number of digits only, at most max.
bool readDecimal(const std::string& s, uint64_t max, uint64_t& n) {
  if (s.empty() || s.size() > 19 || s.find_first_not_of("0123456789") != std::string::npos) return false;
  n = std::stoull(s);
  return n <= max;
}

// A count 1..max.
bool readCount(const std::string& s, uint64_t max, uint64_t& n) { return readDecimal(s, max, n) && n >= 1; }

// A code as the tape and the listing write it: 100 * high + low, low 0..15.
bool readCode(const std::string& s, int& high, int& low) {
  uint64_t code = 0;
  if (s.size() > 4 || !readDecimal(s, 9999, code)) return false;
  high = static_cast<int>(code / 100);
  low = static_cast<int>(code % 100);
  return high <= 15 && low <= 15;
}

// Cn, n 0..165 (the C registers the instructions reach).
bool readCRegister(const std::string& s, int& n) {
  uint64_t v = 0;
  if (s.size() < 2 || s.size() > 4 || (s[0] != 'C' && s[0] != 'c') || !readDecimal(s.substr(1), 165, v)) return false;
  n = static_cast<int>(v);
  return true;
}

std::string upper(std::string s) {
  for (char& c : s)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return s;
}

std::string watchName(int first, int last) {
  return first == last ? format("%05d", first) : format("%05d-%05d", first, last);
}

}  // namespace

Monitor::~Monitor() {
  disarmDebugStops(m_, stops_.debug);
  record_.stop();
}

void Monitor::runInShellLoop() {
  shellLoop_ = true;
  armDebugStops(m_, stops_.debug);
}

void Monitor::stopsChanged() {
  if (shellLoop_) armDebugStops(m_, stops_.debug);
}

std::string Monitor::line(int a) const {
  int length = 0;
  return monitorLine(m_, a, length, &stops_.debug.labels);
}

std::string Monitor::lineAtPC() const { return line(m_.PC); }

bool Monitor::address(const std::string& s, int& a, std::string& why) const {
  // A label, with an offset after + or -.
  const size_t sign = s.find_first_of("+-", 1);
  const std::string name = s.substr(0, sign);
  if (isLabelName(name) && !(name.size() > 2 && name[0] == '0' && (name[1] == 'x' || name[1] == 'X'))) {
    const std::optional<int> at = stops_.debug.labels.address(name);
    if (!at) return why = "no label " + name + (stops_.debug.labels.empty() ? " (symbols FILE reads them)" : ""), false;
    uint64_t offset = 0;
    if (sign != std::string::npos && !readDecimal(s.substr(sign + 1), 32767, offset))
      return why = "not an offset: " + s.substr(sign), false;
    const long v = *at + (sign == std::string::npos ? 0 : s[sign] == '+' ? 1 : -1) * static_cast<long>(offset);
    if (v < 0 || v > 32767) return why = s + " is outside memory (00000-32767)", false;
    a = static_cast<int>(v);
    return true;
  }
  const bool hex = s.size() > 2 && s[0] == '0' && (s[1] == 'x' || s[1] == 'X');
  const std::string digits = hex ? s.substr(2) : s;
  if (digits.empty() || digits.size() > 8 || digits.find_first_not_of(hex ? "0123456789abcdefABCDEF" : "0123456789") !=
                                                 std::string::npos)
    return why = "not an address: " + s, false;
  const long v = std::stol(digits, nullptr, hex ? 16 : 10);
  if (v > 32767) return why = s + " is outside memory (00000-32767)", false;
  a = static_cast<int>(v);
  return true;
}

bool Monitor::range(const std::string& s, int& first, int& last, std::string& why) const {
  const size_t dash = s.find('-', 1);
  if (dash == std::string::npos || (stops_.debug.labels.address(s.substr(0, dash)) && address(s, first, why)))
    return address(s, first, why) && (last = first, true);
  if (!address(s.substr(0, dash), first, why) || !address(s.substr(dash + 1), last, why)) return false;
  if (last < first) return why = "the range ends before it begins: " + s, false;
  return true;
}

std::string Monitor::run(uint64_t steps, int until, std::optional<DebugStops::Return> ret) {
  DebugStops& debug = stops_.debug;
  debug.returnStop = ret;
  // Going back never replays across the start of a run (GO, a changed PC).
  if (record_.on()) record_.checkpointNow();
  if (!shellLoop_) {
    std::string out = runUnderMonitor(m_, stops_, steps, until);
    debug.returnStop.reset();
    return out;
  }
  if (steps == 0) {
    // The shell's loop runs the program; a breakpoint, a watch, the until
    // address or the return stops it there (the breakpoint that made the last
    // stop, where PC still stands, passed once).
    debug.untilAt = until;
    armDebugStops(m_, debug);
    if (m_.machineRunning != 1) op::go(m_);  // as GO keyed in: the program runs from PC
    return "running from " + lineAtPC() + "\n";
  }
  // Steps are done here; the machine then stands as after STOP, so that the
  // shell's loop does not run on.
  std::string out = runUnderMonitor(m_, stops_, steps, until);
  debug.returnStop.reset();
  armDebugStops(m_, debug);
  haltAsStopKey(m_);
  return out;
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

namespace {

std::string listText(const Machine& m, const LabelTable& labels, int from, int count, int last) {
  std::string out;
  int a = from;
  for (int k = 0; k < count && a <= last; ++k) {
    int length = 0;
    out += monitorLine(m, a, length, &labels) + (a == m.PC ? "   <- PC" : "") + "\n";
    a += length;
  }
  return out;
}

}  // namespace

std::string Monitor::examine(const Args& args) {
  int a = 0, b = 0;
  std::string why;
  if (args.size() != 1) return error("examine needs ADDR or ADDR-ADDR");
  if (!range(args[0], a, b, why)) return error(why);
  return listText(m_, stops_.debug.labels, a, 32768, b);
}

std::string Monitor::list(const Args& args) {
  int a = m_.PC;
  uint64_t count = 10;
  std::string why;
  if (args.size() > 2) return error("list needs [ADDR [N]], N 1..1000");
  if (!args.empty() && !address(args[0], a, why)) return error(why);
  if (args.size() == 2 && !readCount(args[1], 1000, count)) return error("list needs [ADDR [N]], N 1..1000");
  return listText(m_, stops_.debug.labels, a, static_cast<int>(count), 32767);
}

std::string Monitor::deposit(const Args& args) {
  int a = 0;
  std::string why;
  if (args.size() < 2) return error("deposit needs ADDR CODE...");
  if (!address(args[0], a, why)) return error(why);
  std::vector<std::pair<int, int>> codes;
  for (size_t k = 1; k < args.size(); ++k) {
    int high = 0, low = 0;
    if (!readCode(args[k], high, low)) return error("not a code: " + args[k] + " (100 * high + low, each 0..15)");
    codes.push_back({high, low});
  }
  const int n = static_cast<int>(codes.size());
  if (a + n > 32768) return error(format("deposit reaches past the last cell (32767): %d codes from %05d", n, a));
  for (int k = 0; k < n; ++k) {
    m_.memB[a + k] = codes[static_cast<size_t>(k)].first;
    m_.memA[a + k] = codes[static_cast<size_t>(k)].second;
  }
  // As a program's store: the cells' partners on pages of the same segment follow.
  mirrored(m_, a, n);
  rememberWatches(m_, stops_.debug);
  std::string out = listText(m_, stops_.debug.labels, a, 32768, a + n - 1);
  if (a + n > kSystemAreaStart)
    out += format("(into the system area %05d-32767: registers and the machine's own cells)\n", kSystemAreaStart);
  return out;
}

std::string Monitor::find(const Args& args) {
  int first = 0, last = 32767;
  std::string why;
  size_t codesEnd = args.size();
  if (!args.empty() && args.back().find('-') != std::string::npos) {
    if (!range(args.back(), first, last, why)) return error(why);
    --codesEnd;
  }
  if (codesEnd == 0) return error("find needs CODE... [ADDR-ADDR]");
  std::vector<std::pair<int, int>> codes;
  for (size_t k = 0; k < codesEnd; ++k) {
    int high = 0, low = 0;
    if (!readCode(args[k], high, low)) return error("not a code: " + args[k] + " (100 * high + low, each 0..15)");
    codes.push_back({high, low});
  }
  // Every place in the range where the codes stand one after another.
  constexpr int kShown = 100;
  const int n = static_cast<int>(codes.size());
  std::string out;
  int found = 0;
  for (int a = first; a + n - 1 <= last; ++a) {
    bool match = true;
    for (int k = 0; k < n && match; ++k)
      match = m_.memB[a + k] == codes[static_cast<size_t>(k)].first && m_.memA[a + k] == codes[static_cast<size_t>(k)].second;
    if (!match) continue;
    if (++found <= kShown) out += line(a) + "\n";
  }
  if (found > kShown) out += format("... %d places in all, the first %d shown\n", found, kShown);
  return found == 0 ? format("not found in %05d-%05d\n", first, last) : out;
}

std::string Monitor::history(const Args& args) {
  uint64_t n = 20;
  if (args.size() == 1 && (args[0] == "on" || args[0] == "off")) {
    history_.on = args[0] == "on";
    hooks_.update();
    return format("history %s (the last %zu addresses are kept)\n", args[0].c_str(), History::kKept);
  }
  if (args.size() > 1 || (args.size() == 1 && !readCount(args[0], History::kKept, n)))
    return error(format("history needs on, off or [N], N 1..%zu", History::kKept));
  if (history_.recorded() == 0)
    return history_.on ? "no instruction executed since history on\n"
                         : "history is off: history on records the executed addresses\n";
  std::string out;
  for (int a : history_.last(n)) out += line(a) + "\n";
  return out;
}

std::string Monitor::registers(const Args& args) {
  if (!args.empty()) return error("registers takes no argument");
  return registersText(m_);
}

bool Monitor::stopOptions(const Args& args, size_t from, bool withCount, std::optional<Condition>& condition,
                          uint64_t& every, std::string& why) {
  size_t end = args.size();
  if (withCount && end >= from + 2 && args[end - 2] == "count") {
    if (!readCount(args[end - 1], 1000000000, every)) return why = "count needs N, 1..1000000000", false;
    end -= 2;
  }
  if (end == from) return true;
  if (args[from] != "if" || end == from + 1)
    return why = withCount ? "after ADDR: [if EXPR] [count N]" : "after the cells: [if EXPR]", false;
  std::string text;
  for (size_t k = from + 1; k < end; ++k) text += (k > from + 1 ? " " : "") + args[k];
  Condition c;
  if (!readCondition(text, m_, stops_.debug.labels, c, why)) return false;
  condition = c;
  return true;
}

std::string Monitor::breakAt(const Args& args) {
  int a = 0;
  std::string why;
  std::optional<Condition> condition;
  uint64_t every = 1;
  if (args.empty()) return error("break needs ADDR [if EXPR] [count N]");
  if (!address(args[0], a, why) || !stopOptions(args, 1, true, condition, every, why)) return error(why);
  if (!setBreakpoint(stops_.debug, a)) return error("already a breakpoint at " + line(a));
  Breakpoint& p = *breakpointAt(stops_.debug, a);
  p.condition = condition;
  p.every = every;
  stopsChanged();
  return "break at " + line(a) + stopSuffix(p.condition, p.every) + "\n";
}

std::string Monitor::stopSuffix(const std::optional<Condition>& condition, uint64_t every) {
  std::string out;
  if (condition) out += "  if " + condition->text;
  if (every > 1) out += format("  count %llu", static_cast<unsigned long long>(every));
  return out;
}

std::string Monitor::nobreak(const Args& args) {
  int a = 0;
  std::string why;
  if (args.size() == 1 && args[0] == "all") {
    clearBreakpoints(stops_.debug);
    stopsChanged();
    return "no breakpoints\n";
  }
  if (args.size() != 1) return error("nobreak needs ADDR or all");
  if (!address(args[0], a, why)) return error(why);
  if (!clearBreakpoint(stops_.debug, a)) return error(format("no breakpoint at %05d", a));
  stopsChanged();
  return format("breakpoint at %05d removed\n", a);
}

std::string Monitor::watch(const Args& args) {
  Watch w;
  int c = 0, a = 0, b = 0;
  std::string why;
  uint64_t every = 1;
  if (args.empty()) return error("watch needs ADDR, ADDR-ADDR or Cn (n 0..165) [if EXPR]");
  if (readCRegister(args[0], c)) {
    const RegisterAddress r = registerAddress(m_, c);
    w.first = r.block;
    w.last = r.block + 15;
    w.plane = r.low ? 'A' : 'B';
    w.name = format("C%d", c);
  } else if (range(args[0], a, b, why)) {
    w.first = a;
    w.last = b;
    w.name = watchName(a, b);
  } else {
    return error(why);
  }
  if (!stopOptions(args, 1, false, w.condition, every, why)) return error(why);
  if (w.last > 32767) return error("the register lies outside memory");
  for (const Watch& o : stops_.debug.watches)
    if (o.name == w.name) return error("already watched: " + w.name);
  rememberWatch(m_, w);
  const std::string answer = "watch " + w.name + stopSuffix(w.condition, 1) + "\n";
  addWatch(stops_.debug, std::move(w));
  stopsChanged();
  return answer;
}

std::string Monitor::nowatch(const Args& args) {
  int a = 0, b = 0;
  std::string why;
  if (args.size() == 1 && args[0] == "all") {
    stops_.debug.watches.clear();
    stopsChanged();
    return "no watches\n";
  }
  if (args.size() != 1) return error("nowatch needs ADDR, Cn or all");
  std::string name = upper(args[0]);
  if (range(args[0], a, b, why)) name = watchName(a, b);
  std::vector<Watch>& watches = stops_.debug.watches;
  for (size_t k = 0; k < watches.size(); ++k)
    if (watches[k].name == name) {
      watches.erase(watches.begin() + static_cast<long>(k));
      stopsChanged();
      return "watch " + name + " removed\n";
    }
  return error("no watch " + args[0]);
}

std::string Monitor::showBreaks(const Args& args) {
  if (!args.empty()) return error("show breaks takes no argument");
  // By id, as they were set.
  std::vector<std::pair<int, std::string>> rows;
  auto counts = [](uint64_t hits, uint64_t ignore) {
    std::string out = format("  hits %llu", static_cast<unsigned long long>(hits));
    if (ignore > 0) out += format("  ignore %llu", static_cast<unsigned long long>(ignore));
    return out;
  };
  for (const Breakpoint& p : stops_.debug.breakpoints)
    rows.push_back({p.id, format("%-3d break ", p.id) + line(p.address) + stopSuffix(p.condition, p.every) +
                              counts(p.hits, p.ignore)});
  for (const Watch& w : stops_.debug.watches)
    rows.push_back({w.id, format("%-3d watch ", w.id) + w.name + stopSuffix(w.condition, 1) + counts(w.hits, w.ignore)});
  std::sort(rows.begin(), rows.end());
  std::string out;
  for (const auto& row : rows) out += row.second + "\n";
  return out.empty() ? "no breakpoints or watches\n" : out;
}

std::string Monitor::ignore(const Args& args) {
  uint64_t id = 0, n = 0;
  if (args.size() != 2 || !readDecimal(args[0], 1000000000, id) || !readDecimal(args[1], 1000000000, n))
    return error("ignore needs ID N (show breaks lists the ids)");
  for (Breakpoint& p : stops_.debug.breakpoints)
    if (static_cast<uint64_t>(p.id) == id) {
      p.ignore = n;
      return format("breakpoint %d passes over its next %llu hits\n", p.id, static_cast<unsigned long long>(n));
    }
  for (Watch& w : stops_.debug.watches)
    if (static_cast<uint64_t>(w.id) == id) {
      w.ignore = n;
      return format("watch %d passes over its next %llu hits\n", w.id, static_cast<unsigned long long>(n));
    }
  return error(format("no breakpoint or watch %llu", static_cast<unsigned long long>(id)));
}

std::string Monitor::deleteStop(const Args& args) {
  uint64_t id = 0;
  if (args.size() == 1 && args[0] == "all") {
    clearBreakpoints(stops_.debug);
    stops_.debug.watches.clear();
    stopsChanged();
    return "no breakpoints or watches\n";
  }
  if (args.size() != 1 || !readDecimal(args[0], 1000000000, id)) return error("delete needs ID or all");
  for (const Breakpoint& p : stops_.debug.breakpoints)
    if (static_cast<uint64_t>(p.id) == id) {
      const int a = p.address;
      clearBreakpoint(stops_.debug, a);
      stopsChanged();
      return format("breakpoint %llu at %05d deleted\n", static_cast<unsigned long long>(id), a);
    }
  std::vector<Watch>& watches = stops_.debug.watches;
  for (size_t k = 0; k < watches.size(); ++k)
    if (static_cast<uint64_t>(watches[k].id) == id) {
      const std::string name = watches[k].name;
      watches.erase(watches.begin() + static_cast<long>(k));
      stopsChanged();
      return format("watch %llu ", static_cast<unsigned long long>(id)) + name + " deleted\n";
    }
  return error(format("no breakpoint or watch %llu", static_cast<unsigned long long>(id)));
}

std::string Monitor::trace(const Args& args) {
  if (args.size() != 1 || (args[0] != "on" && args[0] != "off")) return error("trace needs on or off");
  stops_.trace = args[0] == "on";
  return "trace " + args[0] + "\n";
}

std::string Monitor::step(const Args& args) {
  uint64_t count = 1;
  if (args.size() > 1 || (args.size() == 1 && !readCount(args[0], 1000000000000ULL, count)))
    return error("step needs [N], N >= 1");
  return run(count, -1);
}

std::string Monitor::go(const Args& args) {
  int a = 0;
  std::string why;
  if (args.size() > 1) return error("go needs [ADDR]");
  if (args.size() == 1) {
    if (!address(args[0], a, why)) return error(why);
    m_.PC = a;
  }
  return run(0, -1);
}

std::string Monitor::next(const Args& args) {
  if (!args.empty()) return error("next takes no argument");
  int length = 0;
  if (!isCallAt(m_, m_.PC, length)) return run(1, -1);
  // The call runs to its return: the instruction after it, the stack back where it was.
  return run(0, -1, DebugStops::Return{(m_.PC + length) & 32767, stackPointer(m_), "stepped over to"});
}

std::string Monitor::finish(const Args& args) {
  if (!args.empty()) return error("finish takes no argument");
  // The current subroutine has returned when its entry is off the stack.
  return run(0, -1, DebugStops::Return{-1, stackPointer(m_) + 1, "returned to"});
}

std::string Monitor::until(const Args& args) {
  int a = 0;
  std::string why;
  if (args.size() != 1) return error("until needs ADDR");
  if (!address(args[0], a, why)) return error(why);
  return run(0, a);
}

std::string Monitor::press(const Args& args) {
  if (args.empty()) return error("press needs TOKEN...");
  const std::string why = shell_.press(args);
  if (!why.empty()) return error(why);
  rememberWatches(m_, stops_.debug);
  if (m_.quitRequested) return "the emulator was closed (menu:exit): the monitor ends\n";
  return "at " + lineAtPC() + (m_.machineRunning == 1 ? "" : "   (stopped)") + "\n";
}

std::string Monitor::saveState(const Args& args) {
  if (args.size() != 1) return error("save needs state FILE");
  if (!shell_.saveState(args[0])) return error("state not saved to " + args[0]);
  return "state saved to " + args[0] + "\n";
}

std::string Monitor::loadState(const Args& args) {
  if (args.size() != 1) return error("load needs state FILE");
  if (!shell_.loadState(args[0])) return error("state not loaded from " + args[0]);
  rememberWatches(m_, stops_.debug);
  return "state loaded from " + args[0] + "\n";
}

bool Monitor::readSymbols(const std::string& path, std::string& why) {
  return readLabelFile(path, stops_.debug.labels, why);
}

std::string Monitor::symbols(const Args& args) {
  std::string why;
  if (args.size() != 1) return error("symbols needs FILE");
  if (!readSymbols(args[0], why)) return error(why);
  return format("%zu labels from ", stops_.debug.labels.size()) + args[0] + "\n";
}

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
