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

#include "monitor/debug_stops.h"

struct Machine;

// What the monitor asks of the shell it runs in.
class MonitorShell {
 public:
  virtual ~MonitorShell() = default;
  // press TOKEN...: the shell's key, menu and text tokens, applied in order;
  // the machine then settles as the shell's own tokens do. An empty string
  // when done, else what is wrong (and nothing was pressed).
  virtual std::string press(const std::vector<std::string>& tokens) = 0;
  // Runs the started machine in the shell's loop until the loop ends the run
  // (the machine stops, the stop rule stops it, the step limit, a program
  // waiting for a terminal key) and returns true; a shell whose own loop runs
  // the machine later, between its events (the window), returns false at once.
  virtual bool runUntilStop() = 0;
  // The machine's state to a file and back; false (after the machine's own
  // message) when it failed, the machine then unchanged.
  virtual bool saveState(const std::string& path) = 0;
  virtual bool loadState(const std::string& path) = 0;
};

class Monitor {
 public:
  Monitor(Machine& m, MonitorShell& shell);
  ~Monitor();
  Monitor(const Monitor&) = delete;
  Monitor& operator=(const Monitor&) = delete;

  // The breakpoints and watches are in force from the start, in whatever
  // road runs the machine, the shell's tokens (press) included: they stop it
  // as the STOP key does. go, until and step run through the shell
  // (MonitorShell::runUntilStop); where the shell's own loop runs the machine
  // later (the window), go and until start the program and return at once,
  // the stop recorded in debugStops() when it comes, and steps are done at
  // once.

  // Executes one command line and gives the answer, each line ended by a
  // line feed. A command with an error says what is wrong ("error: ...") and
  // changes nothing.
  std::string execute(const std::string& line);
  // True after quit.
  bool quitRequested() const { return quit_; }
  // The run's instruction limit (the runner's --steps), for the stop's text.
  void setStepLimit(uint64_t limit) { stepLimit_ = limit; }
  // The breakpoints and watches, and the last stop they made.
  DebugStops& debugStops() { return stops_; }

 private:
  Machine& m_;
  MonitorShell& shell_;
  DebugStops stops_;
  bool trace_ = false;
  uint64_t stepLimit_ = UINT64_MAX;
  bool quit_ = false;

  std::string run(uint64_t steps, int until);
  // Why the run that began after `stopsBefore` stops ended.
  std::string endOfRun(uint64_t stopsBefore) const;
  // The breakpoints or watches changed: the shell's loop looks at them while any is set.
  void stopsChanged();
};

// X, Y and Z as tetrad rows, the C registers in use, R0-R15, T0-T15, PC, BP,
// BD, SP, the PC word and the lamps (the answer to registers).
std::string registersText(Machine& m);

// The commands with their short forms, for help and the documentation.
extern const char* const kMonitorHelp;
