// The runner's tokens: read and checked, then applied as a hand would, for the
// runner's command line and the monitor's press alike.
#include "frontend/front_end.h"

namespace {

constexpr uint64_t kMaxRun = 1000000000000ULL;
constexpr uint64_t kMaxTimeMs = 86400000;  // one day of virtual time per token

std::string numberError(const std::string& what, uint64_t min, uint64_t max, const std::string& given) {
  return what + " needs a number " + std::to_string(min) + ".." + std::to_string(max) + ", not '" + given + "'";
}

// Run and time tokens count as going on running; keys, menu items and typed text are Input. The
// settling rule in apply rests on this split.
bool goesOnRunning(const RunToken& t) { return t.kind != RunToken::Input; }

}  // namespace

std::optional<std::string> readRunToken(const std::string& t, RunToken& token) {
  token.text = t;
  if (t.rfind("run:", 0) == 0) {
    auto n = strictNumber(t.substr(4), kMaxRun);
    // Zero is refused here, while time:0 passes: its check below looks only for an unreadable
    // number.
    if (!n || *n == 0) return numberError("run:", 1, kMaxRun, t.substr(4));
    token.kind = RunToken::Run;
    token.count = *n;
    return std::nullopt;
  }
  if (t.rfind("time:", 0) == 0) {
    auto n = strictNumber(t.substr(5), kMaxTimeMs);
    if (!n) return numberError("time:", 0, kMaxTimeMs, t.substr(5));
    token.kind = RunToken::Time;
    token.count = *n;
    return std::nullopt;
  }
  // Any text after type: is accepted, even none. On this road token.kind keeps the value it came
  // in with, so the caller must hand over a fresh RunToken.
  bool known = t.rfind("type:", 0) == 0 || parseKeyToken(t).has_value();
  if (t.rfind("menu:", 0) == 0) known = parseMenuToken(t.substr(5)).has_value();
  if (!known) return "unknown token '" + t + "'";
  return std::nullopt;
}

// Reads into a local list first, so one wrong token leaves the caller's list as it was and nothing
// of the line gets applied.
std::optional<std::string> readRunTokens(const std::vector<std::string>& texts, std::vector<RunToken>& tokens) {
  std::vector<RunToken> read(texts.size());
  for (size_t k = 0; k < texts.size(); ++k)
    if (auto e = readRunToken(texts[k], read[k])) return e;
  tokens = std::move(read);
  return std::nullopt;
}

void TokenPlayer::apply(const std::vector<RunToken>& tokens) {
  const size_t n = tokens.size();
  for (size_t i = 0; i < n && !m_.quitRequested; ++i) {
    // An input settles only when no run or time token follows it. For "7", "run:5", "8" the 7 does
    // not settle, because run:5 decides how far the machine goes; the 8 is last and settles.
    const bool settleAfter = !goesOnRunning(tokens[i]) && (i + 1 == n || !goesOnRunning(tokens[i + 1]));
    road_.tokenTaken();
    applyOne(tokens[i], settleAfter);
    if (settleAfter) road_.settle();
  }
  keys_.releaseCtrl();
}

void TokenPlayer::applyOne(const RunToken& token, bool settleAfter) {
  const std::string& t = token.text;
  if (token.kind == RunToken::Run) return road_.runInstructions(token.count);
  if (token.kind == RunToken::Time) return road_.advanceClock(token.count);
  if (auto key = parseKeyToken(t)) return keys_.press(*key, true);
  // Run, time and key tokens have returned above, so a Ctrl held by an earlier key lasts across
  // them and is let go only before a menu item or typed text, or at the end of apply.
  keys_.releaseCtrl();
  if (t.rfind("menu:", 0) == 0) {
    const std::optional<MenuToken> menu = parseMenuToken(t.substr(5));
    if (!menu) return;
    // The path has to be in place before onMenu, which may open the chooser that takes it.
    if (menu->withFile) road_.answerNextChooser(menu->file);
    onMenu(m_, menu->id);
    return;
  }
  if (t.rfind("type:", 0) == 0) {
    for (int c : codesOfTypedText(t.substr(5))) {
      typeTerminalCode(m_, keys_, c);
      if (settleAfter) road_.settle();
    }
  }
}
