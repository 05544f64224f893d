#pragma once
// The monitor's command lines: from a terminal with line editing and history
// (libedit, when the build found it), otherwise read as they come and echoed
// after the prompt, so that the output of a script reads as a session. A
// line read from a script or a pipe has a length limit.
#include <string>

// The longest command line taken from a script or a pipe, line feed excluded.
constexpr size_t kMaxMonitorLine = 64 * 1024;

class MonitorInput {
 public:
  // fd is standard input or a script; a terminal is only ever standard input.
  // The descriptor stays open (its owner closes it).
  MonitorInput(int fd, bool standardInput);
  // The next line; false at the end of the input or when it cannot go on
  // (failure() then says why).
  bool next(std::string& line);
  // True when the line was typed on a terminal: it is on the screen already.
  bool typed() const { return editing_; }
  // Why the input stopped before its end ("line 3 is longer than ..."); empty
  // at its end.
  const std::string& failure() const { return failure_; }

 private:
  int fd_;
  bool editing_ = false;
  bool ended_ = false;
  unsigned long lineNumber_ = 0;
  std::string pending_;  // bytes read past the last line given
  std::string failure_;

  // Reads more of the input into pending_; false at its end or on a failure.
  bool readMore();
};

extern const char* const kMonitorPrompt;
