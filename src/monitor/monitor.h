#pragma once
// The monitor: a console for following a program on the machine, in the
// manner of the consoles of well-known simulators. It examines and deposits
// memory, shows the registers, sets breakpoints and watches, steps, runs
// until a stop and lists the program. Commands are lines of text, answers
// are text, so that any shell can offer it (the headless runner reads them
// from standard input or a script). Nothing here draws.
#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "monitor/monitor_run.h"

struct Machine;

// What the monitor asks of the shell it runs in.
class MonitorShell {
 public:
  virtual ~MonitorShell() = default;
  // press TOKEN...: the shell's key, menu and text tokens, applied in order;
  // the machine then settles as the shell's own tokens do. An empty string
  // when done, else what is wrong (and nothing was pressed).
  virtual std::string press(const std::vector<std::string>& tokens) = 0;
  // The machine's state to a file and back; false (after the machine's own
  // message) when it failed, the machine then unchanged.
  virtual bool saveState(const std::string& path) = 0;
  virtual bool loadState(const std::string& path) = 0;
};

class Monitor {
 public:
  Monitor(Machine& m, MonitorShell& shell) : m_(m), shell_(shell) {}
  ~Monitor();
  Monitor(const Monitor&) = delete;
  Monitor& operator=(const Monitor&) = delete;

  // For a shell whose own loop runs the machine (the window): go and until
  // start the program and return at once, and the breakpoints and watches
  // stop it in that loop (as the STOP key does; the stop is recorded in
  // debugStops()); steps are done at once and leave the machine stopped.
  // Without it the monitor runs the machine itself until a stop (the runner).
  void runInShellLoop();

  // Executes one command line and gives the answer, each line ended by a
  // line feed. A command with an error says what is wrong ("error: ...") and
  // changes nothing.
  std::string execute(const std::string& line);
  // True after quit.
  bool quitRequested() const { return quit_; }
  // The run's instruction limit (the runner's --steps): go stops there.
  void setStepLimit(uint64_t limit) { stops_.stepLimit = limit; }
  // The breakpoints and watches, and the last stop they made.
  DebugStops& debugStops() { return stops_.debug; }

 private:
  Machine& m_;
  MonitorShell& shell_;
  RunStops stops_;
  bool quit_ = false;
  bool shellLoop_ = false;

  std::string run(uint64_t steps, int until);
  // The breakpoints or watches changed: the shell's loop looks at them while any is set.
  void stopsChanged();
};

// X, Y and Z as tetrad rows, the C registers in use, R0-R15, T0-T15, PC, BP,
// BD, SP, the PC word and the lamps (the answer to registers).
std::string registersText(Machine& m);

// The commands with their short forms, for help and the documentation.
extern const char* const kMonitorHelp;
