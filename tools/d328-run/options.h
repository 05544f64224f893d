#pragma once
// The command line of the headless runner: options and tokens, checked before
// anything runs so that a typo costs nothing.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "frontend/front_end.h"

struct RunOptions {
  bool help = false;
  bool version = false;
  bool report = false;
  uint64_t stepLimit = 100000000;
  std::vector<Answer> answers;
  std::optional<Answer> defaultAnswer;
  std::vector<std::string> files;
  std::vector<unsigned> numbers;  // as the number dialog reads the typed text
  // Boxes answered in a row, with no instruction run and no token taken, after
  // which the run stops (a question that asks again for ever).
  uint64_t boxLimit = 10000;
  std::string traceFile;
  std::optional<int> traceFrom;
  std::string loadState, saveState;
  // A label file (d328-asm --symbols): the monitor and the trace name its labels.
  std::string symbolsFile;
  std::vector<RunToken> tokens;
  // The monitor after the tokens: commands from standard input, or from a script.
  bool monitor = false;
  std::string monitorScript;
};

extern const char* const kRunnerUsage;
// What --version prints: the program's name and version, one line.
extern const char* const kRunnerVersion;

// Reads the command line into o; gives the one-line message of a usage error.
std::optional<std::string> parseRunOptions(int argc, char** argv, RunOptions& o);
