// The monitor's core: addresses and lines, how its commands run the machine,
// and the commands of the session (help, quit, press, states, symbols).
#include "monitor/monitor.h"

#include "core/machine.h"
#include "instructions/handlers.h"
#include "monitor/monitor_args.h"

using namespace monitor_args;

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

