#pragma once
// The command line of the headless runner: options and tokens, checked before
// anything runs so that a typo costs nothing.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/host.h"

// A token as given, with the number of run:N and time:MS already read.
struct RunToken {
  enum Kind { Input, Run, Time };
  Kind kind = Input;
  std::string text;
  uint64_t count = 0;  // instructions (run:) or milliseconds (time:)
};

struct RunOptions {
  bool help = false;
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
  std::vector<RunToken> tokens;
};

extern const char* const kRunnerUsage;

// Reads the command line into o; gives the one-line message of a usage error.
std::optional<std::string> parseRunOptions(int argc, char** argv, RunOptions& o);

// A decimal number made of digits only, at most max; nothing otherwise.
std::optional<uint64_t> strictNumber(const std::string& s, uint64_t max);
