// Parsing the runner's command line: options with their strict numbers, then
// the tokens.
#include "d328-run/options.h"

#include "frontend/front_end.h"

namespace {

// Turns the arguments into a RunOptions in one pass from left to right, stopping at the first
// error and returning its message. Options that need a value take the next argument, and whatever
// is not an option goes to readRunToken() and is kept in order. Repeated answers, files and
// numbers add up, while a repeated single-valued option keeps its last value. On an error, o keeps
// what was read before it.
constexpr uint64_t kMaxSteps = 1000000000000000000ULL;
constexpr uint64_t kMaxBoxLimit = 1000000000;

// Matches whole lower-case words only: "Y" or an empty string gives nothing, which the callers
// report as an error.
std::optional<Answer> parseAnswer(const std::string& s) {
  if (s == "y" || s == "yes") return Answer::Yes;
  if (s == "n" || s == "no") return Answer::No;
  if (s == "c" || s == "cancel") return Answer::Cancel;
  if (s == "ok") return Answer::Ok;
  return std::nullopt;
}

// For --box-limit 0 this gives "--box-limit needs a number 1..1000000000, not '0'".
std::string numberError(const std::string& what, uint64_t min, uint64_t max, const std::string& given) {
  return what + " needs a number " + std::to_string(min) + ".." + std::to_string(max) + ", not '" + given + "'";
}

// Splits at each comma and appends as it goes: "y,no" adds Yes, then No. An empty item is an
// error, so an empty list, "y,,n" and "y," are all refused, with the answers before the bad item
// already added.
std::optional<std::string> readAnswers(const std::string& list, std::vector<Answer>& answers) {
  size_t start = 0;
  for (;;) {
    size_t comma = list.find(',', start);
    std::string item = list.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
    auto ans = parseAnswer(item);
    if (!ans) return "unknown answer '" + item + "'";
    answers.push_back(*ans);
    if (comma == std::string::npos) return std::nullopt;
    start = comma + 1;
  }
}

}  // namespace

#ifndef D328_VERSION
#define D328_VERSION "unknown"
#endif

// The pieces are joined as adjacent literals, so D328_VERSION must be defined as a quoted string.
const char* const kRunnerVersion = "d328-run " D328_VERSION "\n";

const char* const kRunnerUsage =
    "usage: d328-run [--steps N] [--report] [--answers y,n,c,ok,...] [--answer yes|no|cancel]\n"
    "                [--file PATH|-]... [--number N] [--box-limit N] [--trace FILE] [--trace-from ADDR]\n"
    "                [--load-state PATH] [--save-state PATH] [--monitor] [--monitor-script FILE]\n"
    "                [--symbols FILE]\n"
    "                [TOKEN ...]\n"
    "       d328-run --version | --help\n"
    "file choosers take the --file paths in order ('-' cancels); a save chooser\n"
    "without one left takes the proposed name in the current directory\n"
    "tokens: keys (0-9 A-Z ` - = [ ] \\ ; ' , . / Enter Esc Backspace Tab Space Insert Delete\n"
    "        Home End Up Down Left Right F1..F12 CapsLock Shift Ctrl Num0..Num9 NumDot NumMinus,\n"
    "        with Shift+ / Ctrl+ prefixes), menu:display, menu:machine, menu:open-tape=PATH,\n"
    "        menu:close-tape, menu:save-state=PATH, menu:load-state=PATH, menu:exit, type:TEXT,\n"
    "        run:N (at most N instructions, then the next token while the program runs),\n"
    "        time:MS (the clock moves on MS milliseconds)\n"
    "--monitor reads monitor commands from standard input after the tokens (--monitor-script\n"
    "        FILE from a file): docs/monitor.md; --symbols FILE names the labels of d328-asm --symbols\n"
    "the whole guide: docs/runner.md\n";

std::optional<std::string> parseRunOptions(int argc, char** argv, RunOptions& o) {
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    const bool hasValue = i + 1 < argc;
    const std::string v = hasValue ? argv[i + 1] : "";
    // Moves i past the value, so the loop does not read it again as an option or token. The value
    // is taken whatever it looks like: in "--trace --report" the trace file is named "--report".
    auto needs = [&](const char* what) -> std::optional<std::string> {
      if (!hasValue) return a + " needs " + what;
      ++i;
      return std::nullopt;
    };
    // Parsing goes on after --help and --version, so a mistake further along is still returned as
    // an error.
    if (a == "--help" || a == "-h") {
      o.help = true;
    } else if (a == "--version") {
      o.version = true;
    } else if (a == "--report") {
      o.report = true;
    } else if (a == "--monitor") {
      o.monitor = true;
    } else if (a == "--steps" || a == "--trace-from") {
      if (auto e = needs("a number")) return e;
      const uint64_t max = a == "--steps" ? kMaxSteps : 32767;
      auto n = strictNumber(v, max);
      if (!n) return numberError(a, 0, max, v);
      if (a == "--steps") o.stepLimit = *n;
      if (a == "--trace-from") o.traceFrom = static_cast<int>(*n);
    } else if (a == "--number") {
      // The text a user types into the number dialog, read as the dialog reads it.
      if (auto e = needs("a number")) return e;
      o.numbers.push_back(readNumberField(v));
    } else if (a == "--box-limit") {
      if (auto e = needs("a number")) return e;
      auto n = strictNumber(v, kMaxBoxLimit);
      // Zero passes strictNumber(), which is given only an upper bound, so it is refused here.
      if (!n || *n == 0) return numberError(a, 1, kMaxBoxLimit, v);
      o.boxLimit = *n;
    } else if (a == "--answers") {
      if (auto e = needs("a list")) return e;
      if (auto e = readAnswers(v, o.answers)) return e;
    } else if (a == "--answer") {
      if (auto e = needs("yes, no or cancel")) return e;
      auto ans = parseAnswer(v);
      // Ok is a valid item in --answers but not as the default answer.
      if (!ans || *ans == Answer::Ok) return std::string("--answer takes yes, no or cancel");
      o.defaultAnswer = *ans;
    } else if (a == "--file" || a == "--trace" || a == "--load-state" || a == "--save-state" ||
               a == "--monitor-script" || a == "--symbols") {
      if (auto e = needs("a path")) return e;
      if (v.empty()) return a + " needs a path";
      if (a == "--file") o.files.push_back(v);
      if (a == "--trace") o.traceFile = v;
      if (a == "--load-state") o.loadState = v;
      if (a == "--save-state") o.saveState = v;
      // A script switches the monitor on by itself, without --monitor.
      if (a == "--monitor-script") o.monitorScript = v, o.monitor = true;
      if (a == "--symbols") o.symbolsFile = v;
    } else if (a.size() > 2 && a.compare(0, 2, "--") == 0) {
      return "unknown option " + a;
    } else {
      RunToken token;
      if (auto e = readRunToken(a, token)) return e;
      o.tokens.push_back(token);
    }
  }
  // Checked after the loop so that --trace-from may stand before or after --trace.
  if (o.traceFrom && o.traceFile.empty()) return std::string("--trace-from needs --trace FILE");
  return std::nullopt;
}
