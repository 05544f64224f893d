#pragma once
// The monitor as a window shows it, without any widgets: the text of its
// views (registers, the disassembly around PC with the current line and the
// breakpoints marked, memory), what a click on a disassembly line does, the
// Step, Next, Finish, Back, Go and Stop buttons, and the command line with
// its output. The shell's own loop runs the machine; the session is told
// after each pass (poll) and says when the views must be drawn again, which
// is when the machine stopped or started or a command ran, not while it runs.
#include <cstdint>
#include <string>
#include <vector>

#include "monitor/monitor.h"

struct DisassemblyRow {
  int address = 0;
  bool atPC = false;
  bool breakpoint = false;
  std::string text;  // marks, address, codes, mnemonic
};

class MonitorSession {
 public:
  // The rows of the disassembly view.
  static constexpr int kRows = 20;

  MonitorSession(Machine& m, MonitorShell& shell);

  // A command line of the monitor: echoed after the prompt, its answer
  // after it, both added to the output.
  void command(const std::string& line);
  // The buttons: one step, a step over a call, the rest of the subroutine,
  // one step back (with record on), go, and a stop of a running program (as
  // the STOP key).
  void step() { command("step"); }
  void next() { command("next"); }
  void finish() { command("finish"); }
  void back() { command("back"); }
  void go() { command("go"); }
  void stop();
  // A click on row `row` of the disassembly view: its breakpoint set or removed.
  void clickRow(int row);
  // After every pass of the shell's loop: true when the views must be drawn
  // again (a stop, the machine started or stopped, a command ran). A stop of
  // the program is added to the output.
  bool poll();

  // The views.
  const std::string& output() const { return output_; }
  // One line: where the machine stands and why it stopped.
  std::string status() const;
  std::string registers();
  // kRows instructions around PC; the first row stays while PC is shown
  // above the last three rows.
  const std::vector<DisassemblyRow>& disassembly();
  // `rows` rows of eight cells (codes as the listing writes them) from the
  // row holding `from`.
  std::string memory(int from, int rows) const;
  // The breakpoints and watches in force.
  const DebugStops& debugStops() { return monitor_.debugStops(); }

 private:
  Machine& m_;
  Monitor monitor_;
  std::string output_;
  std::string lastStop_;
  uint64_t stopsSeen_ = 0;
  bool wasRunning_ = false;
  bool changed_ = true;
  int firstRow_ = -1;
  std::vector<DisassemblyRow> rows_;

  std::vector<int> addressesFrom(int first) const;
};
