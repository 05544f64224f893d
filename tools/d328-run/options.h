#pragma once
// The runner's command line: options and tokens, parsed without side effects
// so that a bad argument costs nothing and the parser can be tried alone.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/host.h"

struct RunOptions {
  uint64_t stepLimit = 100000000;
  bool report = false;
  bool help = false;
  std::vector<Answer> answers;          // --answers, in order
  std::optional<Answer> defaultAnswer;  // --answer
  std::vector<std::string> files;       // --file, in order
  std::vector<unsigned> numbers;        // --number: what the user types into the dialog
  std::vector<std::string> tokens;
};

// Largest --steps accepted.
constexpr uint64_t kMaxSteps = 1000000000000000000ULL;

// A whole number written with decimal digits only (no sign, no blanks),
// within lo..hi; nothing otherwise.
std::optional<uint64_t> parseDecimal(const std::string& text, uint64_t lo, uint64_t hi);

// "y", "yes", "n", "no", "c", "cancel", "ok".
std::optional<Answer> parseAnswer(const std::string& s);

// Why a token is not one the runner knows; empty when it is known.
std::string tokenError(const std::string& token);

// Parses the arguments after the program name into options. Returns the
// one-line reason of a usage error, or an empty text. --help stops the parse.
std::string parseRunOptions(const std::vector<std::string>& args, RunOptions& out);
