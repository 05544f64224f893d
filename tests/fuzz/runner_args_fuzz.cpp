// The headless runner's command line: bytes split at NUL into arguments and
// given to the option and token parser, which must answer every one of them
// with options or a usage error, never by reading past its input.
#include <string>
#include <vector>

#include "fuzz_target.h"
#include "d328-run/options.h"
#include "d328-run/tokens.h"

D328_FUZZ_TARGET(runner_args) {
  std::vector<std::string> args(1);
  for (size_t i = 0; i < size && args.size() < 64; ++i) {
    if (data[i] == 0)
      args.emplace_back();
    else
      args.back() += static_cast<char>(data[i]);
  }
  RunOptions options;
  const std::string error = parseRunOptions(args, options);
  // A parse that succeeds keeps the step limit in range and every token known.
  if (error.empty()) {
    if (options.stepLimit > kMaxSteps) __builtin_trap();
    for (const auto& t : options.tokens)
      if (!options.help && !tokenError(t).empty()) __builtin_trap();
  }
  for (const auto& a : args) {
    (void)parseKeyToken(a);
    (void)parseDecimal(a, 1, 12);
  }
  return 0;
}
