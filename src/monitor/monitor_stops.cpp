// The monitor's breakpoints and watches: set with their conditions and
// counts, listed, passed over, removed; and the rule by which a hit stops.
#include <algorithm>

#include "core/machine.h"
#include "core/x_register.h"
#include "monitor/monitor.h"
#include "monitor/monitor_args.h"

using namespace monitor_args;

namespace {

// A hit counts while the condition holds; it stops unless it is one of the
// hits to pass over, and then only every `every`-th.
bool hitStops(Machine& m, const LabelTable& labels, const std::optional<Condition>& condition, uint64_t& hits,
              uint64_t& ignore, uint64_t every) {
  if (condition && !conditionHolds(*condition, m, labels)) return false;
  ++hits;
  if (ignore > 0) {
    --ignore;
    return false;
  }
  // Passed-over hits are counted too, so the period runs from the first hit: with ignore 4 and
  // every 3, hits 1 to 4 pass, 5 is no multiple of 3, and 6 stops. every must be at least 1, or
  // the remainder divides by zero.
  return hits % every == 0;
}

std::string counts(uint64_t hits, uint64_t ignore) {
  std::string out = format("  hits %llu", static_cast<unsigned long long>(hits));
  if (ignore > 0) out += format("  ignore %llu", static_cast<unsigned long long>(ignore));
  return out;
}

}  // namespace

// The mask brings the address asked for into 0..32767. The pointer leads into breakpoints_ and
// must not be kept across an insertion or removal there.
Breakpoint* Monitor::breakpointAt(int address) {
  for (Breakpoint& p : breakpoints_)
    if (p.address == (address & 32767)) return &p;
  return nullptr;
}

bool Monitor::breakpointFires(Machine& m, int pc) {
  Breakpoint* p = breakpointAt(pc);
  // An address with no entry in breakpoints_ has no condition or count to hold it back, so it
  // stops.
  return !p || hitStops(m, labels_, p->condition, p->hits, p->ignore, p->every);
}

bool Monitor::watchFires(Machine& m, const Watch& w) {
  const auto rule = watchRules_.find(w.id);
  if (rule == watchRules_.end()) return true;
  // By reference, so that the hits and the ignore count stay changed in watchRules_ for the next
  // hit.
  WatchRule& r = rule->second;
  return hitStops(m, labels_, r.condition, r.hits, r.ignore, 1);
}

// Reads the words after the address or cells. count N is taken off the end first, and what remains
// must be if with its expression: in 100 if E1 E2 E3 count 3, end falls from 7 to 5 and words 2 to
// 4 are the condition. Without options, condition and every keep what the caller put there.
bool Monitor::stopOptions(const Args& args, size_t from, bool withCount, std::optional<Condition>& condition,
                          uint64_t& every, std::string& why) {
  size_t end = args.size();
  // The size test comes first because end - 2 is unsigned and would wrap with fewer than two
  // words.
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
  if (!readCondition(text, m_, labels_, c, why)) return false;
  condition = c;
  return true;
}

std::string Monitor::stopSuffix(const std::optional<Condition>& condition, uint64_t every) {
  std::string out;
  if (condition) out += "  if " + condition->text;
  if (every > 1) out += format("  count %llu", static_cast<unsigned long long>(every));
  return out;
}

std::string Monitor::breakAt(const Args& args) {
  int a = 0;
  std::string why;
  Breakpoint p;
  if (args.empty()) return error("break needs ADDR [if EXPR] [count N]");
  // Everything is read before setBreakpoint changes the table, so a wrong condition leaves no
  // breakpoint behind.
  if (!address(args[0], a, why) || !stopOptions(args, 1, true, p.condition, p.every, why)) return error(why);
  if (!setBreakpoint(stops_, a)) return error("already a breakpoint at " + line(a));
  // Breakpoints and watches draw from one counter, so an id given to ignore or delete names one
  // stop at most.
  p.id = nextId_++;
  p.address = a;
  breakpoints_.push_back(p);
  stopsChanged();
  return "break at " + line(a) + stopSuffix(p.condition, p.every) + "\n";
}

std::string Monitor::nobreak(const Args& args) {
  int a = 0;
  std::string why;
  if (args.size() == 1 && args[0] == "all") {
    clearBreakpoints(stops_);
    breakpoints_.clear();
    stopsChanged();
    return "no breakpoints\n";
  }
  if (args.size() != 1) return error("nobreak needs ADDR or all");
  if (!address(args[0], a, why)) return error(why);
  if (!clearBreakpoint(stops_, a)) return error(format("no breakpoint at %05d", a));
  // The table in stops_ and the list here must lose the address together, or breakpointAt would
  // still find the old condition and counts.
  std::erase_if(breakpoints_, [a](const Breakpoint& p) { return p.address == a; });
  stopsChanged();
  return format("breakpoint at %05d removed\n", a);
}

std::string Monitor::watch(const Args& args) {
  Watch w;
  WatchRule rule;
  int c = 0, a = 0, b = 0;
  std::string why;
  uint64_t every = 1;
  if (args.empty()) return error("watch needs ADDR, ADDR-ADDR or Cn (n 0..165) [if EXPR]");
  // A C register is tried before an address. It covers 16 cells of one plane, A or B, while a
  // range keeps the plane a Watch starts with.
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
  if (!stopOptions(args, 1, false, rule.condition, every, why)) return error(why);
  // This must come before rememberWatch, which is handed the cells: block 32753 would end at
  // 32768, one past the last.
  if (w.last > 32767) return error("the register lies outside memory");
  // Names are compared, not cells, so ranges that overlap under different names are both taken.
  for (const Watch& o : stops_.watches)
    if (o.name == w.name) return error("already watched: " + w.name);
  rememberWatch(m_, w);
  w.id = nextId_++;
  // Built before the move below, after which w.name can no longer be relied on.
  const std::string answer = "watch " + w.name + stopSuffix(rule.condition, 1) + "\n";
  watchRules_[w.id] = rule;
  stops_.watches.push_back(std::move(w));
  stopsChanged();
  return answer;
}

std::string Monitor::nowatch(const Args& args) {
  int a = 0, b = 0;
  std::string why;
  if (args.size() == 1 && args[0] == "all") {
    stops_.watches.clear();
    watchRules_.clear();
    stopsChanged();
    return "no watches\n";
  }
  if (args.size() != 1) return error("nowatch needs ADDR, Cn or all");
  std::string name = upper(args[0]);
  // The name is rebuilt as watch made it, so the same range is found however its addresses were
  // typed.
  if (range(args[0], a, b, why)) name = watchName(a, b);
  std::vector<Watch>& watches = stops_.watches;
  for (size_t k = 0; k < watches.size(); ++k)
    if (watches[k].name == name) {
      // The rule goes first, while watches[k] still holds the id; the return follows because the
      // erase shifts later indexes.
      watchRules_.erase(watches[k].id);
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
  for (const Breakpoint& p : breakpoints_)
    rows.push_back({p.id, format("%-3d break ", p.id) + line(p.address) + stopSuffix(p.condition, p.every) +
                              counts(p.hits, p.ignore)});
  for (const Watch& w : stops_.watches) {
    const WatchRule& r = watchRules_[w.id];
    rows.push_back({w.id, format("%-3d watch ", w.id) + w.name + stopSuffix(r.condition, 1) + counts(r.hits, r.ignore)});
  }
  std::sort(rows.begin(), rows.end());
  std::string out;
  for (const auto& row : rows) out += row.second + "\n";
  return out.empty() ? "no breakpoints or watches\n" : out;
}

std::string Monitor::ignore(const Args& args) {
  uint64_t id = 0, n = 0;
  if (args.size() != 2 || !readNumber(args[0], 1000000000, id) || !readNumber(args[1], 1000000000, n))
    return error("ignore needs ID N (show breaks lists the ids)");
  const unsigned long long count = n;
  for (Breakpoint& p : breakpoints_)
    if (static_cast<uint64_t>(p.id) == id) {
      // Replaces what was left to pass over and does not add to it; hits already counted stay.
      p.ignore = n;
      return format("breakpoint %d passes over its next %llu hits\n", p.id, count);
    }
  for (const Watch& w : stops_.watches)
    if (static_cast<uint64_t>(w.id) == id) {
      watchRules_[w.id].ignore = n;
      return format("watch %d passes over its next %llu hits\n", w.id, count);
    }
  return error(format("no breakpoint or watch %llu", static_cast<unsigned long long>(id)));
}

std::string Monitor::deleteStop(const Args& args) {
  uint64_t id = 0;
  if (args.size() == 1 && args[0] == "all") {
    clearBreakpoints(stops_);
    breakpoints_.clear();
    stops_.watches.clear();
    watchRules_.clear();
    stopsChanged();
    return "no breakpoints or watches\n";
  }
  if (args.size() != 1 || !readNumber(args[0], 1000000000, id)) return error("delete needs ID or all");
  for (const Breakpoint& p : breakpoints_)
    if (static_cast<uint64_t>(p.id) == id) {
      // Copied first, since p refers into the list that erase_if changes.
      const int a = p.address;
      clearBreakpoint(stops_, a);
      std::erase_if(breakpoints_, [a](const Breakpoint& q) { return q.address == a; });
      stopsChanged();
      return format("breakpoint %llu at %05d deleted\n", static_cast<unsigned long long>(id), a);
    }
  std::vector<Watch>& watches = stops_.watches;
  for (size_t k = 0; k < watches.size(); ++k)
    if (static_cast<uint64_t>(watches[k].id) == id) {
      // The name is copied for the answer before the erase takes the watch away.
      const std::string name = watches[k].name;
      watchRules_.erase(watches[k].id);
      watches.erase(watches.begin() + static_cast<long>(k));
      stopsChanged();
      return format("watch %llu ", static_cast<unsigned long long>(id)) + name + " deleted\n";
    }
  return error(format("no breakpoint or watch %llu", static_cast<unsigned long long>(id)));
}
