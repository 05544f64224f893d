#include "d328-run/options.h"

#include <cstdlib>

#include "d328-run/tokens.h"

std::optional<uint64_t> parseDecimal(const std::string& text, uint64_t lo, uint64_t hi) {
  if (text.empty()) return std::nullopt;
  uint64_t v = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return std::nullopt;
    const uint64_t d = static_cast<uint64_t>(c - '0');
    if (v > (UINT64_MAX - d) / 10) return std::nullopt;  // would pass 2^64
    v = 10 * v + d;
  }
  if (v < lo || v > hi) return std::nullopt;
  return v;
}

std::optional<Answer> parseAnswer(const std::string& s) {
  if (s == "y" || s == "yes") return Answer::Yes;
  if (s == "n" || s == "no") return Answer::No;
  if (s == "c" || s == "cancel") return Answer::Cancel;
  if (s == "ok") return Answer::Ok;
  return std::nullopt;
}

std::string tokenError(const std::string& token) {
  if (token.rfind("type:", 0) == 0) return "";
  if (token.rfind("menu:", 0) == 0) {
    const std::string item = token.substr(5);
    if (item == "display" || item == "machine" || item.rfind("open-tape=", 0) == 0 || item == "close-tape" ||
        item == "exit")
      return "";
    return "unknown menu item '" + token + "'";
  }
  if (parseKeyToken(token)) return "";
  return "unknown token '" + token + "' (keys F1..F12 and Num0..Num9 take one number in range)";
}

namespace {

// --answers y,n,c,ok,...
std::string parseAnswerList(const std::string& list, std::vector<Answer>& out) {
  size_t start = 0;
  for (;;) {
    const size_t comma = list.find(',', start);
    const std::string item = list.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
    auto answer = parseAnswer(item);
    if (!answer) return "unknown answer '" + item + "'";
    out.push_back(*answer);
    if (comma == std::string::npos) return "";
    start = comma + 1;
  }
}

}  // namespace

std::string parseRunOptions(const std::vector<std::string>& args, RunOptions& out) {
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    const std::string* value = i + 1 < args.size() ? &args[i + 1] : nullptr;
    auto takeValue = [&] { ++i; };
    if (a == "--help" || a == "-h") {
      out.help = true;
      return "";
    } else if (a == "--report") {
      out.report = true;
    } else if (a == "--steps") {
      auto n = value ? parseDecimal(*value, 0, kMaxSteps) : std::nullopt;
      if (!n) return "--steps takes a whole number from 0 to " + std::to_string(kMaxSteps);
      out.stepLimit = *n;
      takeValue();
    } else if (a == "--answers") {
      if (!value) return "--answers needs a list";
      std::string error = parseAnswerList(*value, out.answers);
      if (!error.empty()) return error;
      takeValue();
    } else if (a == "--answer") {
      auto answer = value ? parseAnswer(*value) : std::nullopt;
      if (!answer || *answer == Answer::Ok) return "--answer takes yes, no or cancel";
      out.defaultAnswer = *answer;
      takeValue();
    } else if (a == "--file") {
      if (!value) return "--file needs a path";
      out.files.push_back(*value);
      takeValue();
    } else if (a == "--number") {
      // Stands for the text a user types into the number dialog: read the
      // way the dialog reads it, an unreadable value reaches it as such.
      if (!value || value->empty()) return "--number needs a number";
      char* end = nullptr;
      const unsigned long n = std::strtoul(value->c_str(), &end, 10);
      if (*end) return "--number needs a number";
      out.numbers.push_back(static_cast<unsigned>(n));
      takeValue();
    } else if (a.size() > 2 && a.compare(0, 2, "--") == 0) {
      return "unknown option " + a;
    } else {
      out.tokens.push_back(a);
    }
  }
  // Tokens are checked before anything runs, so a typo costs nothing.
  for (const auto& t : out.tokens) {
    std::string error = tokenError(t);
    if (!error.empty()) return error;
  }
  return "";
}
