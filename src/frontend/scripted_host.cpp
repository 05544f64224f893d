// A Host without a window for the tests and the headless runner: queued
// answers, recorded boxes and a virtual clock.
#include "frontend/scripted_host.h"

#include <utility>

// The answer passes through two substitutions before it is recorded and returned, so a script may
// hold answers that the box has no button for.
Answer ScriptedHost::messageBox(const std::string& text, const std::string& caption, Buttons buttons,
                                Icon icon) {
  Answer a = Answer::Ok;
  if (buttons == Buttons::Ok) {
    // Any other answer at the front stays queued for the next question: with {No} queued, an OK
    // box returns Ok and the following Yes/No box gets No.
    if (!answers.empty() && answers.front() == Answer::Ok) answers.pop_front();
  } else {
    a = defaultAnswer;
    if (!answers.empty()) {
      a = answers.front();
      answers.pop_front();
    }
    // Applies to defaultAnswer as well as to a queued answer.
    if (a == Answer::Ok) a = Answer::Yes;
    if (buttons == Buttons::YesNo && a == Answer::Cancel) a = Answer::No;
  }
  RecordedBox box{text, caption, buttons, icon, a};
  // The callback must run before the move below, which takes the strings out of box.
  if (onBox) onBox(box);
  if (keepRecords) boxes.push_back(std::move(box));
  return a;
}

std::optional<unsigned> ScriptedHost::askNumber(const NumberDialog& dialog) {
  if (keepRecords) dialogs.push_back(dialog);
  std::optional<unsigned> v;
  if (!numbers.empty()) {
    v = numbers.front();
    numbers.pop_front();
  }
  if (onNumberDialog) onNumberDialog(dialog, v);
  return v;
}

namespace {

// The next queued path; "-" stands for the Cancel button.
std::optional<std::string> nextFile(std::deque<std::string>& files) {
  if (files.empty()) return std::nullopt;
  std::string p = files.front();
  files.pop_front();
  // The "-" is already popped here, so {"-", "a.txt"} cancels one chooser and gives a.txt to the
  // next.
  if (p == "-") return std::nullopt;
  return p;
}

}  // namespace

std::optional<std::string> ScriptedHost::chooseFileToOpen(const std::string&, const std::string&) {
  return nextFile(files);
}

std::optional<std::string> ScriptedHost::chooseFileToSave(const std::string&, const std::string&,
                                                          const std::string& proposedName) {
  // A queued "-" still cancels, because the proposed name is taken only when the queue is empty.
  if (files.empty() && saveTakesProposedName) return proposedName;
  return nextFile(files);
}

// Empty while keepRecords is off, since boxes is then not filled.
std::vector<std::string> ScriptedHost::captions() const {
  std::vector<std::string> c;
  for (const auto& b : boxes) c.push_back(b.caption);
  return c;
}

const char* answerName(Answer a) {
  switch (a) {
    case Answer::Ok:
      return "ok";
    case Answer::Yes:
      return "yes";
    case Answer::No:
      return "no";
    case Answer::Cancel:
      return "cancel";
  }
  return "?";
}
