// The headless runner's command line: bytes split at NUL into arguments and
// given to the option and token parser, which must answer every one of them
// with options or a usage error, never by reading past its input; each
// argument also goes through the other readers of key and menu names.
#include <string>
#include <vector>

#include "fuzz_target.h"
#include "d328-run/options.h"
#include "frontend/front_end.h"

D328_FUZZ_TARGET(runner_args) {
  std::vector<std::string> args{"d328-run", ""};
  for (size_t i = 0; i < size && args.size() < 64; ++i) {
    if (data[i] == 0)
      args.emplace_back();
    else
      args.back() += static_cast<char>(data[i]);
  }
  std::vector<char*> argv;
  for (auto& a : args) argv.push_back(a.data());
  RunOptions options;
  const auto error = parseRunOptions(static_cast<int>(argv.size()), argv.data(), options);
  // A parse that succeeds keeps the step limit in range and every key token known.
  if (!error) {
    if (options.stepLimit > 1000000000000000000ULL) __builtin_trap();
    for (const auto& t : options.tokens)
      if (t.kind == RunToken::Input && t.text.rfind("menu:", 0) != 0 && t.text.rfind("type:", 0) != 0 &&
          !parseKeyToken(t.text))
        __builtin_trap();
  }
  // The key table's other doors and the number dialog's field take any text too.
  for (const auto& a : args) {
    (void)parseKeyToken(a);
    (void)strictNumber(a, 12);
    (void)parseMenuToken(a);
    (void)readNumberField(a);
    (void)virtualKeyOfDomCode(a);
    const int vk = virtualKeyOfKeysym(a.size() >= 2 ? (static_cast<uint8_t>(a[0]) << 8) | static_cast<uint8_t>(a[1]) : 0);
    if (vk < 0 || vk > 255) __builtin_trap();
  }
  return 0;
}
