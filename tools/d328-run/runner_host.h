#pragma once
// The scripted host as the headless runner sets it up: every box and number
// dialog is logged as one line and kept nowhere (a box costs no memory however
// many follow), and a run that only answers boxes is stopped.
#include <cstdint>
#include <functional>
#include <iosfwd>
#include <string>

#include "frontend/front_end.h"

// Thrown when more boxes than the limit were answered in a row while no
// instruction ran and no token was taken: a question that asks again for ever.
struct EndlessBoxes {
  std::string box;     // caption and text of the box that repeats
  uint64_t count = 0;  // boxes answered in a row
};

// What moves a run on: instructions executed, tokens taken.
struct RunProgress {
  uint64_t instructions = 0;
  size_t token = 0;
  bool operator==(const RunProgress&) const = default;
};

// Counts the boxes answered since the run last moved on.
class BoxLoopGuard {
 public:
  explicit BoxLoopGuard(uint64_t limit) : limit_(limit) {}
  // One more box answered at this progress; throws EndlessBoxes past the limit.
  void answered(const std::string& box, RunProgress now);

 private:
  uint64_t limit_;
  uint64_t inRow_ = 0;
  RunProgress last_;
};

// One box line: "box: <caption> | <text> -> <answer>", newlines as \n.
std::string boxLine(const std::string& caption, const std::string& text, const std::string& answer);

// Sets the host up for the runner: boxes logged to `log`, not kept; each box
// and dialog counted by `guard` against what `progress` tells.
void attachRunnerHost(ScriptedHost& host, std::ostream& log, BoxLoopGuard& guard,
                      std::function<RunProgress()> progress);
