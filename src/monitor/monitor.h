#pragma once
// The monitor: a console for following a program on the machine, in the
// manner of the consoles of well-known simulators. It examines and deposits
// memory, shows and sets the registers, sets breakpoints and watches, steps,
// runs until a stop, goes back, and lists the program. Commands are lines of
// text, answers are text, so that any shell can offer it (the headless runner
// reads them from standard input or a script). The commands are one table
// (name, short forms, arguments, handler, help line); help and the
// documentation come from it. Nothing here draws.
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "disasm/label_table.h"
#include "monitor/backward_record.h"
#include "monitor/condition.h"
#include "monitor/debug_stops.h"
#include "monitor/history.h"
#include "monitor/monitor_hooks.h"

struct Machine;

// What the monitor asks of the shell it runs in.
class MonitorShell : public BackwardRecord::Snapshots {
 public:
  // press TOKEN...: the runner's key, menu, text, run: and time: tokens,
  // applied in order as the shell applies its own. An empty string when
  // done, else what is wrong (and nothing was pressed).
  virtual std::string press(const std::vector<std::string>& tokens) = 0;
  // Runs the started machine in the shell's loop until the loop ends the run
  // (the machine stops, the stop rule stops it, the step limit, a program
  // waiting for a terminal key) and returns true; a shell whose own loop runs
  // the machine later, between its events (the window), returns false at once.
  virtual bool runUntilStop() = 0;
  // True for a shell whose own loop runs the machine (runUntilStop returns
  // false): what the monitor leaves stopped there stands as after STOP.
  virtual bool loopRunsMachine() const { return false; }
  // The machine's state to a file and back; false (after the machine's own
  // message) when it failed, the machine then unchanged.
  virtual bool saveState(const std::string& path) = 0;
  virtual bool loadState(const std::string& path) = 0;
  // The machine's state in memory and back, for stepping backwards; a shell
  // without them gives an empty snapshot (record on then says so).
  std::string snapshot() override { return ""; }
  bool restore(const std::string&) override { return false; }
};

// A breakpoint as the monitor keeps it: when a hit at its address stops
// (while its condition holds, every `every`-th such hit, after `ignore` hits
// were passed over), and its hits.
struct Breakpoint {
  int id = 0;
  int address = 0;
  std::optional<Condition> condition;
  uint64_t every = 1;
  uint64_t ignore = 0;
  uint64_t hits = 0;
};

// The same for a watch (the range itself is the stop rule's Watch).
struct WatchRule {
  std::optional<Condition> condition;
  uint64_t ignore = 0;
  uint64_t hits = 0;
};

class Monitor {
 public:
  using Args = std::vector<std::string>;
  // One command of the table: its name (one or two words), its short forms
  // (blank-separated), its arguments as help writes them, one line of help,
  // and the member that carries it out with the words after the name.
  struct Command {
    const char* name;
    const char* shortForms;
    const char* arguments;
    const char* help;
    std::string (Monitor::*handler)(const Args& args);
  };
  static const std::vector<Command>& commands();

  Monitor(Machine& m, MonitorShell& shell);
  ~Monitor();
  Monitor(const Monitor&) = delete;
  Monitor& operator=(const Monitor&) = delete;

  // The breakpoints and watches are in force from the start, in whatever
  // road runs the machine, the shell's tokens (press) included: they stop it
  // as the STOP key does. go, until, next, finish and step run through the
  // shell (MonitorShell::runUntilStop); where the shell's own loop runs the
  // machine later (the window), go, until, next over a call and finish start
  // the program and return at once, the stop recorded in debugStops() when it
  // comes, and steps are done at once.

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
  const DebugStops& debugStops() const { return stops_; }
  // The program's labels (the runner's --symbols, symbols FILE).
  const LabelTable& labels() const { return labels_; }
  void setLabels(const LabelTable& labels) { labels_ = labels; }
  bool readSymbols(const std::string& path, std::string& why);

 private:
  Machine& m_;
  MonitorShell& shell_;
  DebugStops stops_;
  LabelTable labels_;
  std::vector<Breakpoint> breakpoints_;
  std::map<int, WatchRule> watchRules_;
  int nextId_ = 1;
  bool finishing_ = false;  // the return stop is a finish's (else a next's)
  bool trace_ = false;
  uint64_t stepLimit_ = UINT64_MAX;
  History history_;
  BackwardRecord record_{shell_};
  MonitorHooks hooks_{m_, history_, record_};
  bool quit_ = false;

  std::string run(uint64_t steps, int until, std::optional<DebugStops::Return> ret = std::nullopt);
  // Why the run that began after `stopsBefore` stops ended.
  std::string endOfRun(uint64_t stopsBefore) const;
  // The breakpoints or watches changed: the run loop looks at them while any is set.
  void stopsChanged();
  // Whether a hit stops, by the breakpoint's or the watch's rule (counted).
  bool breakpointFires(Machine& m, int pc);
  bool watchFires(Machine& m, const Watch& w);
  Breakpoint* breakpointAt(int address);
  // An address: decimal, 0x hexadecimal, or a label with an offset
  // (loop, loop+2); false with why.
  bool address(const std::string& s, int& a, std::string& why) const;
  // ADDR or ADDR-ADDR, the second not below the first.
  bool range(const std::string& s, int& first, int& last, std::string& why) const;
  std::string line(int a) const;
  std::string lineAtPC() const;

  std::string help(const Args& args);
  std::string quit(const Args& args);
  std::string examine(const Args& args);
  std::string list(const Args& args);
  std::string deposit(const Args& args);
  std::string registers(const Args& args);
  std::string find(const Args& args);
  std::string history(const Args& args);
  std::string record(const Args& args);
  std::string back(const Args& args);
  std::string reverseGo(const Args& args);
  // Back to the machine as it stood before instruction count target; false
  // with why.
  bool goBackTo(uint64_t target, std::string& why);
  // Runs the next n recorded instructions again, by the road that ran them.
  void replay(uint64_t n);
  // What of the undone instructions from..to-1 is not undone.
  std::string outsideNote(uint64_t from, uint64_t to) const;
  std::string set(const Args& args);
  std::string breakAt(const Args& args);
  std::string nobreak(const Args& args);
  std::string watch(const Args& args);
  std::string nowatch(const Args& args);
  std::string showBreaks(const Args& args);
  std::string ignore(const Args& args);
  std::string deleteStop(const Args& args);
  // The words after a breakpoint's address or a watch's cells: [if EXPR]
  // and, for a breakpoint, [count N]; false with why.
  bool stopOptions(const Args& args, size_t from, bool withCount, std::optional<Condition>& condition,
                   uint64_t& every, std::string& why);
  static std::string stopSuffix(const std::optional<Condition>& condition, uint64_t every);
  std::string trace(const Args& args);
  std::string step(const Args& args);
  std::string go(const Args& args);
  std::string until(const Args& args);
  std::string next(const Args& args);
  std::string finish(const Args& args);
  std::string press(const Args& args);
  std::string saveState(const Args& args);
  std::string loadState(const Args& args);
  std::string symbols(const Args& args);
};

// X, Y and Z as tetrad rows, the C registers in use, R0-R15, T0-T15, PC, BP,
// BD, SP, the PC word and the lamps (the answer to registers).
std::string registersText(Machine& m);

// The commands with their short forms, for help: one line each from the table.
std::string monitorHelp();
