// Monitor command lines, in the window's monitor (a session whose shell loop
// runs the machine) or in the runner's (the monitor runs it itself), with the
// instruction trace attached or not and the detection stops on or off.
//
// Input: one byte of options, then lines split at line feeds. A line is a
// command as typed, except for three forms the target gives itself:
//   \x01 followed by three bytes (address high, address low, count) and count
//        bytes of codes: the deposit of those codes, written in plain decimal,
//        then the examine of the cells deposited;
//   \x02 followed by one byte: a button or a view of the session (step, go,
//        stop, a click on a disassembly row, the views drawn);
//   \x03: the shell's loop runs a while (the session's poll after each batch).
// Whatever the lines: a line answered with an error changes nothing (memory,
// PC, the breakpoints and watches); after a deposit the cells hold the codes
// and the examine shows them; PC stays an address and every tetrad in range.
#include <cstdio>
#include <cstring>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "core/machine.h"
#include "core/system_area.h"
#include "core/text.h"
#include "disasm/instruction_trace.h"
#include "frontend/front_end.h"
#include "frontend/options.h"
#include "fuzz_checks.h"
#include "fuzz_support.h"
#include "fuzz_target.h"

namespace {

constexpr size_t kMaxLines = 200;
constexpr size_t kMaxLineBytes = 200;
// Instructions a run of the console may take, in all (a block instruction
// moves up to 32 K bytes: a few thousand of them take seconds here).
constexpr uint64_t kStepLimit = 5000;
// Batches of the shell's loop an input may run, and instructions a batch.
constexpr uint64_t kMaxBatches = 32;
constexpr uint64_t kBatchSteps = 200;

// What a refused line must leave as it was.
struct Snapshot {
  std::vector<int> memB, memA;
  int PC = 0, programMode = 0, running = 0, memMode128 = 0;
  std::string stops;

  Snapshot(const Machine& m, const std::string& shownStops)
      : memB(m.memB, m.memB + kMemCells), memA(m.memA, m.memA + kMemCells), PC(m.PC),
        programMode(m.programMode), running(m.machineRunning), memMode128(m.memMode128), stops(shownStops) {}
  bool operator==(const Snapshot&) const = default;
};

struct MonitorBench {
  FuzzSession& session = FuzzSession::get();
  Machine& m = session.fresh();
  LoopMonitorShell shell{m, session.host, [this](const std::string& path) { session.host.files.push_back(path); },
                         [this](uint64_t ms) { session.host.now += static_cast<uint32_t>(ms); }};
  std::unique_ptr<MonitorSession> window;  // the window's monitor
  std::unique_ptr<Monitor> console;        // the runner's
  std::FILE* traceFile = nullptr;
  std::unique_ptr<InstructionTrace> trace;
  uint64_t batches = 0;

  explicit MonitorBench(uint8_t options) {
    session.host.defaultAnswer = static_cast<Answer>(1 + (options >> 4) % 3);
    // The detection stops of OP, RTS and the rare commands, switched on by their option keys.
    const int keys[] = {'O', 'R', 'K'};
    const int bits[] = {2, 3, 6};
    for (int k = 0; k < 3; ++k)
      if ((options >> bits[k]) & 1) {
        session.host.answers.push_back(Answer::Yes);
        optionKey(m, keys[k]);
      }
    if (options & 2) {
      traceFile = std::fopen("trace.txt", "w");
      if (traceFile) {
        trace = std::make_unique<InstructionTrace>(traceFile, std::nullopt);
        m.observer = trace.get();
      }
    }
    if (options & 1) {
      window = std::make_unique<MonitorSession>(m, shell);
    } else {
      console = std::make_unique<Monitor>(m, shell);
      console->setStepLimit(m.instructionsExecuted + kStepLimit);
    }
  }
  ~MonitorBench() {
    window.reset();
    console.reset();
    m.observer = nullptr;
    if (traceFile) std::fclose(traceFile);
    m.quitRequested = 0;
  }

  // The breakpoints and watches in force, as text.
  std::string shownStops() {
    const DebugStops& d = console ? console->debugStops() : window->debugStops();
    std::string s;
    for (int a = 0; a < 32768; ++a)
      if (d.breakAt[a]) s += std::to_string(a) + " ";
    for (const Watch& w : d.watches) s += w.name + " ";
    return s;
  }

  std::string execute(const std::string& line) {
    if (console) return console->execute(line);
    const size_t before = window->output().size();
    window->command(line);
    return window->output().substr(before);
  }

  // The window's output holds the echo of the line first.
  static bool refused(const std::string& answer) {
    return answer.rfind("error: ", 0) == 0 || answer.find("\nerror: ") != std::string::npos;
  }

  // The window's monitor does a step count at once, without a limit: a count
  // of more than five digits would keep the window for hours, and is not given.
  bool longStepInWindow(const std::string& line) const {
    if (!window) return false;
    std::istringstream in(line);
    std::string word, count;
    in >> word >> count;
    return (word == "step" || word == "s" || word == "st") && count.size() > 5;
  }

  void command(const std::string& line) {
    if (longStepInWindow(line)) return;
    const Snapshot before(m, shownStops());
    const std::string answer = execute(line);
    if (refused(answer)) fuzzCheck(Snapshot(m, shownStops()) == before);
  }

  void depositAndExamine(int address, const std::vector<int>& codes) {
    std::string line = "deposit " + std::to_string(address);
    for (int c : codes) {
      line += ' ';
      line += std::to_string(100 * (c >> 4) + (c & 15));
    }
    if (refused(execute(line))) {
      fuzzCheck(address + static_cast<int>(codes.size()) > kSystemAreaStart);
      return;
    }
    for (size_t k = 0; k < codes.size(); ++k)
      fuzzCheck(m.memB[address + k] == codes[k] >> 4 && m.memA[address + k] == (codes[k] & 15));
    const int last = address + static_cast<int>(codes.size()) - 1;
    const std::string shown = execute("examine " + std::to_string(address) + "-" + std::to_string(last));
    // Each line: the address, then the codes of its one or two cells.
    size_t at = shown.find(format5(address));
    fuzzCheck(at != std::string::npos);
    for (int a = address; a <= last;) {
      const std::string head = format5(a) + "  " + code(codes[a - address]);
      at = shown.find(head, at);
      fuzzCheck(at != std::string::npos);
      const bool twoCells = shown.compare(at + head.size(), 1, " ") == 0 && shown[at + head.size() + 1] != ' ';
      if (twoCells && a < last) fuzzCheck(shown.compare(at + head.size() + 1, 4, code(codes[a + 1 - address])) == 0);
      a += twoCells ? 2 : 1;
    }
  }

  void button(uint8_t which) {
    if (!window) return;
    switch (which % 8) {
      case 0: window->step(); break;
      case 1: window->go(); break;
      case 2: window->stop(); break;
      case 3: window->clickRow((which >> 3) % MonitorSession::kRows); break;
      default:
        (void)window->status();
        (void)window->registers();
        for (const DisassemblyRow& r : window->disassembly()) fuzzCheck(r.address >= 0 && r.address <= 32767);
        (void)window->memory((which >> 3) * 1024, 4);
        break;
    }
    window->poll();
  }

  void shellLoop() {
    for (int pass = 0; pass < 16 && machineRunning(m) && batches < kMaxBatches; ++pass, ++batches) {
      runBatch(m, kBatchSteps);
      paceAndRedraw(m);
      runDeferredInput(m);
      if (window) window->poll();
    }
  }

  static std::string format5(int a) { return format("%05d", a); }
  static std::string code(int c) { return format("%02d%02d", c >> 4, c & 15); }
};

}  // namespace

D328_FUZZ_TARGET(monitor_lines) {
  if (size == 0) return 0;
  MonitorBench b(data[0]);
  size_t i = 1, lines = 0;
  while (i < size && lines++ < kMaxLines && !quitRequested(b.m) &&
         !(b.console && b.console->quitRequested())) {
    if (data[i] == 1) {
      if (i + 4 > size) break;
      const int address = (256 * data[i + 1] + data[i + 2]) & 32767;
      const size_t count = std::min<size_t>(data[i + 3], size - i - 4);
      std::vector<int> codes(data + i + 4, data + i + 4 + count);
      i += 4 + count;
      if (!codes.empty()) b.depositAndExamine(address, codes);
    } else if (data[i] == 2) {
      if (i + 1 < size) b.button(data[i + 1]);
      i += 2;
    } else if (data[i] == 3) {
      b.shellLoop();
      ++i;
    } else {
      const uint8_t* end = static_cast<const uint8_t*>(std::memchr(data + i, '\n', size - i));
      const size_t n = end ? static_cast<size_t>(end - (data + i)) : size - i;
      b.command(std::string(reinterpret_cast<const char*>(data + i), std::min(n, kMaxLineBytes)));
      i += n + 1;
    }
    fuzzCheck(b.m.PC >= 0 && b.m.PC <= 32767);
  }
  checkMachineInRange(b.m);
  return 0;
}
