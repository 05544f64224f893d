// The monitor's commands: each line read into a command word and its
// arguments, checked whole before anything changes.
#include "monitor/monitor.h"

#include <sstream>

#include "core/machine.h"
#include "core/memory.h"
#include "core/number.h"
#include "core/number_text.h"
#include "core/system_area.h"
#include "core/text.h"
#include "core/x_register.h"
#include "instructions/channel_input.h"
#include "instructions/handlers.h"
#include "instructions/run_road.h"

const char* const kMonitorHelp =
    "examine (e) ADDR[-ADDR]      the instructions there: address, codes, mnemonic\n"
    "deposit (d) ADDR CODE...     codes (0701 or 701) into the cells from ADDR on\n"
    "registers (r)                X, Y, Z, the C registers in use, R0-R15, T0-T15, PC, BP, BD, SP, lamps\n"
    "break (b) ADDR               stop before the instruction at ADDR\n"
    "nobreak (nb) ADDR|all        remove one breakpoint or all\n"
    "watch (w) ADDR[-ADDR]|Cn     stop when an instruction changes the cells or the C register\n"
    "nowatch (nw) ADDR|Cn|all     remove one watch or all\n"
    "step (s) [N]                 execute N instructions (1)\n"
    "go (g) [ADDR]                run (from ADDR) until a stop\n"
    "until (u) ADDR               run until PC reaches ADDR\n"
    "list (l) [ADDR [N]]          N instructions (10) from ADDR (PC)\n"
    "trace (t) on|off             show every instruction go and step execute\n"
    "show breaks (sb)             the breakpoints and watches\n"
    "press (p) TOKEN...           keys, menu items and text, as the runner's tokens\n"
    "save state FILE              the machine's state to FILE\n"
    "load state FILE              the machine's state from FILE\n"
    "quit (q)                     leave the monitor\n"
    "Addresses and counts are decimal (00011), hexadecimal (0x0B, $0B, 0Bh) or binary (0b1011).\n";

namespace {

std::string error(const std::string& what) { return "error: " + what + "\n"; }

// An address 0..32767 in any of the number forms (00011, 0x0B, $0B, 0Bh, 0b1011).
bool readAddress(const std::string& s, int& a) {
  int64_t v = 0;
  if (!readNumberText(s, 32767, v)) return false;
  a = static_cast<int>(v);
  return true;
}

// ADDR or ADDR-ADDR, the second not below the first.
bool readRange(const std::string& s, int& first, int& last) {
  const size_t dash = s.find('-');
  if (dash == std::string::npos) return readAddress(s, first) && (last = first, true);
  return readAddress(s.substr(0, dash), first) && readAddress(s.substr(dash + 1), last) && last >= first;
}

// A count 1..max, in any of the number forms.
bool readCount(const std::string& s, uint64_t max, uint64_t& n) {
  int64_t v = 0;
  if (!readNumberText(s, static_cast<int64_t>(max), v) || v < 1) return false;
  n = static_cast<uint64_t>(v);
  return true;
}

// A code as the tape and the listing write it: 100 * high + low, low 0..15.
bool readCode(const std::string& s, int& high, int& low) {
  if (s.empty() || s.size() > 4 || s.find_first_not_of("0123456789") != std::string::npos) return false;
  const int code = std::stoi(s);
  high = code / 100;
  low = code % 100;
  return high <= 15 && low <= 15;
}

// Cn, n 0..165 (the C registers the instructions reach).
bool readCRegister(const std::string& s, int& n) {
  if (s.size() < 2 || (s[0] != 'C' && s[0] != 'c') || s.size() > 4) return false;
  if (s.find_first_not_of("0123456789", 1) != std::string::npos) return false;
  n = std::stoi(s.substr(1));
  return n <= 165;
}

std::string upper(std::string s) {
  for (char& c : s)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return s;
}

// The command word in its long form; empty when unknown.
std::string commandName(const std::string& w) {
  static const char* const kNames[][3] = {
      {"examine", "e", "ex"}, {"deposit", "d", "dep"}, {"registers", "r", "reg"}, {"break", "b", "br"},
      {"nobreak", "nb", "nobr"}, {"watch", "w", "wa"}, {"nowatch", "nw", "nowa"}, {"step", "s", "st"},
      {"go", "g", "run"}, {"until", "u", "un"}, {"list", "l", "li"}, {"trace", "t", "tr"},
      {"show", "sh", "show"}, {"sb", "sb", "sb"}, {"press", "p", "pr"}, {"save", "save", "save"},
      {"load", "load", "load"}, {"quit", "q", "exit"}, {"help", "h", "?"}};
  for (const auto& n : kNames)
    if (w == n[0] || w == n[1] || w == n[2]) return n[0];
  return "";
}

std::string numberRow(const int* t) { return tetradRowText(t); }

std::string wordText(const Machine& m, int cell) {
  return format("%02d%02d %02d%02d", m.memB[cell], m.memA[cell], m.memB[cell + 1], m.memA[cell + 1]);
}

std::string lampText(int lamp) { return lamp == kLampLit ? "lit" : "dark"; }

}  // namespace

std::string registersText(Machine& m) {
  int x[16], y[16], z[16];
  getX(m, x);
  getY(m, y);
  for (int i = 0; i < 16; ++i) z[i] = m.memB[kCellZ + i];
  std::string out = "X  " + numberRow(x) + "\nY  " + numberRow(y) + "\nZ  " + numberRow(z) + "\n";
  // The C registers in use: neither all blank tetrads (15) nor all zero.
  std::string cs;
  for (int n = 0; n <= 165; ++n) {
    const RegisterAddress r = registerAddress(m, n);
    const int* plane = registerPlane(m, r);
    int t[16];
    bool blank = true, zero = true;
    for (int i = 0; i < 16; ++i) {
      t[i] = plane[(r.block + i) & 32767];
      blank = blank && t[i] == 15;
      zero = zero && t[i] == 0;
    }
    if (!blank && !zero) cs += format("C%-3d %s\n", n, numberRow(t).c_str());
  }
  out += cs;
  for (int row = 0; row < 2; ++row) {
    out += row == 0 ? "R" : "T";
    for (int k = 0; k < 16; ++k) {
      const int v = row == 0 ? 256 * (16 * m.memB[kCellR + 2 * k] + m.memA[kCellR + 2 * k]) +
                                   16 * m.memB[kCellR + 2 * k + 1] + m.memA[kCellR + 2 * k + 1]
                             : 256 * (16 * m.memB[kCellTHigh + k] + m.memA[kCellTHigh + k]) +
                                   16 * m.memB[kCellTLow + k] + m.memA[kCellTLow + k];
      out += format(k == 8 ? "\n %02d=%05d" : " %02d=%05d", k, v);
    }
    out += "\n";
  }
  out += format("PC=%05d mode=%d running=%d  BP=%05d BD=%05d SP=%05d  PC word %s\n", m.PC, m.programMode,
                m.machineRunning, readAddressWord(m, kCellBP) & 32767, readAddressWord(m, kCellBD) & 32767,
                readAddressWord(m, kCellSP) & 32767, wordText(m, kCellPCWord).c_str());
  out += "lamps: tape " + lampText(m.tapeLamp) + ", overflow " + lampText(m.overflowLamp) + ", wait " +
         lampText(m.waitLamp) + "\n";
  return out;
}

namespace {

std::string listText(const Machine& m, int from, int count, int last) {
  std::string out;
  int a = from;
  for (int k = 0; k < count && a <= last; ++k) {
    int length = 0;
    out += monitorLine(m, a, length) + (a == m.PC ? "   <- PC" : "") + "\n";
    a += length;
  }
  return out;
}

std::string watchName(int first, int last) {
  return first == last ? format("%05d", first) : format("%05d-%05d", first, last);
}

}  // namespace

namespace {

// The trace of a run: the line of every instruction before it executes,
// while the run lasts; an observer the machine had (the runner's trace file)
// still sees every instruction.
class TraceLines : public InstructionObserver {
 public:
  TraceLines(Machine& m, bool on) : m_(m), previous_(m.observer), on_(on) {
    if (on_) m_.observer = this;
  }
  ~TraceLines() override {
    if (on_) m_.observer = previous_;
  }
  TraceLines(const TraceLines&) = delete;
  TraceLines& operator=(const TraceLines&) = delete;
  void beforeInstruction(const Machine& m) override {
    lines_ += "trace: " + lineAtPC(m) + "\n";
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
  std::string lines_;
};

}  // namespace

Monitor::Monitor(Machine& m, MonitorShell& shell) : m_(m), shell_(shell) { stops_.describe = describeStop; }

Monitor::~Monitor() { disarmDebugStops(m_, stops_); }

void Monitor::stopsChanged() { armDebugStops(m_, stops_); }

std::string Monitor::run(uint64_t steps, int until) {
  // The run's own conditions; the program resumed (or started) on a
  // breakpoint executes that instruction first.
  stops_.untilAt = until;
  stops_.stepsLeft = stops_.stepsAsked = steps;
  stops_.passBreakAt = m_.PC & 32767;
  armDebugStops(m_, stops_);
  const uint64_t stopsBefore = stops_.stopCount;
  if (m_.machineRunning != 1) op::go(m_);  // as GO keyed in: the program runs from PC
  TraceLines trace(m_, trace_);
  if (!shell_.runUntilStop()) {
    // The shell's loop runs the program; steps are done here, and their stop
    // leaves the machine as after STOP, so that the loop does not run on.
    if (steps == 0) return "running from " + lineAtPC(m_) + "\n";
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
  if (m_.instructionsExecuted >= stepLimit_) return "stop: the step limit is reached at " + lineAtPC(m_) + "\n";
  if (waitingForTerminalKey(m_)) return "stop: waiting for a key of the terminal at " + lineAtPC(m_) + "\n";
  return "stop: the machine stopped at " + lineAtPC(m_) + "\n";
}

std::string Monitor::execute(const std::string& line) {
  std::istringstream in(line);
  std::vector<std::string> args;
  for (std::string w; in >> w;) args.push_back(w);
  if (args.empty() || args[0][0] == ';' || args[0][0] == '#') return "";
  const std::string cmd = commandName(args[0]);
  const size_t n = args.size() - 1;
  auto arg = [&](size_t k) -> const std::string& { return args[k]; };
  int a = 0, b = 0;
  uint64_t count = 0;

  if (cmd == "help") return n == 0 ? kMonitorHelp : error("help takes no argument");
  if (cmd == "quit") {
    if (n != 0) return error("quit takes no argument");
    quit_ = true;
    return "";
  }
  if (cmd == "examine") {
    if (n != 1 || !readRange(arg(1), a, b)) return error("examine needs ADDR or ADDR-ADDR");
    return listText(m_, a, 32768, b);
  }
  if (cmd == "list") {
    a = m_.PC;
    count = 10;
    if (n > 2 || (n >= 1 && !readAddress(arg(1), a)) || (n == 2 && !readCount(arg(2), 1000, count)))
      return error("list needs [ADDR [N]], N 1..1000");
    return listText(m_, a, static_cast<int>(count), 32767);
  }
  if (cmd == "deposit") {
    if (n < 2 || !readAddress(arg(1), a)) return error("deposit needs ADDR CODE...");
    std::vector<std::pair<int, int>> codes;
    for (size_t k = 2; k <= n; ++k) {
      int high = 0, low = 0;
      if (!readCode(arg(k), high, low)) return error("not a code: " + arg(k) + " (100 * high + low, each 0..15)");
      codes.push_back({high, low});
    }
    if (a + static_cast<int>(codes.size()) > kSystemAreaStart)
      return error("deposit reaches past the program area (00000-32511)");
    for (size_t k = 0; k < codes.size(); ++k) {
      m_.memB[a + k] = codes[k].first;
      m_.memA[a + k] = codes[k].second;
    }
    mirrored(m_, a, static_cast<int>(codes.size()));
    rememberWatches(m_, stops_);
    return listText(m_, a, 32768, a + static_cast<int>(codes.size()) - 1);
  }
  if (cmd == "registers") {
    if (n != 0) return error("registers takes no argument");
    return registersText(m_);
  }
  if (cmd == "break") {
    if (n != 1 || !readAddress(arg(1), a)) return error("break needs ADDR");
    setBreakpoint(stops_, a);
    stopsChanged();
    int length = 0;
    return "break at " + monitorLine(m_, a, length) + "\n";
  }
  if (cmd == "nobreak") {
    if (n == 1 && arg(1) == "all") {
      clearBreakpoints(stops_);
      stopsChanged();
      return "no breakpoints\n";
    }
    if (n != 1 || !readAddress(arg(1), a)) return error("nobreak needs ADDR or all");
    if (!clearBreakpoint(stops_, a)) return error(format("no breakpoint at %05d", a));
    stopsChanged();
    return format("breakpoint at %05d removed\n", a);
  }
  if (cmd == "watch") {
    Watch w;
    int c = 0;
    if (n == 1 && readCRegister(arg(1), c)) {
      const RegisterAddress r = registerAddress(m_, c);
      w.first = r.block;
      w.last = r.block + 15;
      w.plane = r.low ? 'A' : 'B';
      w.name = format("C%d", c);
    } else if (n == 1 && readRange(arg(1), a, b)) {
      w.first = a;
      w.last = b;
      w.name = watchName(a, b);
    } else {
      return error("watch needs ADDR, ADDR-ADDR or Cn (n 0..165)");
    }
    if (w.last > 32767) return error("the register lies outside memory");
    for (const Watch& o : stops_.watches)
      if (o.name == w.name) return error("already watched: " + w.name);
    rememberWatch(m_, w);
    stops_.watches.push_back(w);
    stopsChanged();
    return "watch " + w.name + "\n";
  }
  if (cmd == "nowatch") {
    if (n == 1 && arg(1) == "all") {
      stops_.watches.clear();
      stopsChanged();
      return "no watches\n";
    }
    if (n != 1) return error("nowatch needs ADDR, Cn or all");
    std::string name = upper(arg(1));
    if (readRange(arg(1), a, b)) name = watchName(a, b);
    std::vector<Watch>& watches = stops_.watches;
    for (size_t k = 0; k < watches.size(); ++k)
      if (watches[k].name == name) {
        watches.erase(watches.begin() + static_cast<long>(k));
        stopsChanged();
        return "watch " + name + " removed\n";
      }
    return error("no watch " + arg(1));
  }
  if (cmd == "show" || cmd == "sb") {
    if (cmd == "show" && (n != 1 || arg(1) != "breaks")) return error("show needs breaks");
    if (cmd == "sb" && n != 0) return error("sb takes no argument");
    std::string out;
    for (int k = 0; k < 32768; ++k)
      if (stops_.breakAt[k]) {
        int length = 0;
        out += "break " + monitorLine(m_, k, length) + "\n";
      }
    for (const Watch& w : stops_.watches) out += "watch " + w.name + "\n";
    return out.empty() ? "no breakpoints or watches\n" : out;
  }
  if (cmd == "trace") {
    if (n != 1 || (arg(1) != "on" && arg(1) != "off")) return error("trace needs on or off");
    trace_ = arg(1) == "on";
    return "trace " + arg(1) + "\n";
  }
  if (cmd == "step") {
    count = 1;
    if (n > 1 || (n == 1 && !readCount(arg(1), 1000000000000ULL, count))) return error("step needs [N], N >= 1");
    return run(count, -1);
  }
  if (cmd == "go") {
    if (n > 1 || (n == 1 && !readAddress(arg(1), a))) return error("go needs [ADDR]");
    if (n == 1) m_.PC = a;
    return run(0, -1);
  }
  if (cmd == "until") {
    if (n != 1 || !readAddress(arg(1), a)) return error("until needs ADDR");
    return run(0, a);
  }
  if (cmd == "press") {
    if (n == 0) return error("press needs TOKEN...");
    const uint64_t stopsBefore = stops_.stopCount;
    const std::string why = shell_.press(std::vector<std::string>(args.begin() + 1, args.end()));
    if (!why.empty()) return error(why);
    rememberWatches(m_, stops_);
    int length = 0;
    // A stop the tokens' run made comes first.
    return (stops_.stopCount != stopsBefore ? stops_.lastStop : "") + "at " + monitorLine(m_, m_.PC, length) +
           (m_.machineRunning == 1 ? "" : "   (stopped)") + "\n";
  }
  if (cmd == "save" || cmd == "load") {
    if (n != 2 || arg(1) != "state") return error(cmd + " needs state FILE");
    const bool ok = cmd == "save" ? shell_.saveState(arg(2)) : shell_.loadState(arg(2));
    if (!ok) return error("state not " + std::string(cmd == "save" ? "saved to " : "loaded from ") + arg(2));
    if (cmd == "load") rememberWatches(m_, stops_);
    return "state " + std::string(cmd == "save" ? "saved to " : "loaded from ") + arg(2) + "\n";
  }
  return error("unknown command " + args[0] + " (help lists the commands)");
}
