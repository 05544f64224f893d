#pragma once
// The monitor's command lines: from a terminal with line editing and history
// (libedit, when the build found it), otherwise read as they come and echoed
// after the prompt, so that the output of a script reads as a session.
#include <istream>
#include <string>

class MonitorInput {
 public:
  // in is standard input or a script; a terminal is only ever standard input.
  MonitorInput(std::istream& in, bool standardInput);
  // The next line; false at the end of the input.
  bool next(std::string& line);
  // True when the line was typed on a terminal: it is on the screen already.
  bool typed() const { return editing_; }

 private:
  std::istream& in_;
  bool editing_ = false;
};

extern const char* const kMonitorPrompt;
