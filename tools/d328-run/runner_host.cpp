// The runner's host: box lines on a stream, and the guard against a question
// loop that no instruction and no token ever ends.
#include "d328-run/runner_host.h"

#include <ostream>

void BoxLoopGuard::answered(const std::string& box, RunProgress now) {
  if (!(now == last_)) inRow_ = 0;
  last_ = now;
  if (++inRow_ > limit_) throw EndlessBoxes{box, inRow_};
}

namespace {

std::string escapeNewlines(const std::string& s) {
  std::string r;
  for (char c : s) {
    if (c == '\n')
      r += "\\n";
    else
      r += c;
  }
  return r;
}

}  // namespace

std::string boxLine(const std::string& caption, const std::string& text, const std::string& answer) {
  return "box: " + escapeNewlines(caption) + " | " + escapeNewlines(text) + " -> " + answer + "\n";
}

void attachRunnerHost(ScriptedHost& host, std::ostream& log, BoxLoopGuard& guard,
                      std::function<RunProgress()> progress) {
  host.keepRecords = false;
  // Scripts can write files: a save chooser without a --file left takes the
  // name the program proposes, in the current directory.
  host.saveTakesProposedName = true;
  host.onBox = [&log, &guard, progress](const RecordedBox& b) {
    log << boxLine(b.caption, b.text, answerName(b.answer)) << std::flush;
    guard.answered(escapeNewlines(b.caption + " | " + b.text), progress());
  };
  // The number dialog is logged as a box: its label and note are the text,
  // the value given (or cancel) the answer.
  host.onNumberDialog = [&log, &guard, progress](const NumberDialog& d, std::optional<unsigned> v) {
    const std::string text = d.note.empty() ? d.label : d.label + "\n" + d.note;
    log << boxLine(d.title, text, v ? std::to_string(*v) : "cancel") << std::flush;
    guard.answered(escapeNewlines(d.title + " | " + text), progress());
  };
}
