// Reading the monitor's commands, with libedit's line editor on a terminal.
#include "d328-run/monitor_input.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>

#if D328_LINE_EDITING
#include <editline/readline.h>
#endif

const char* const kMonitorPrompt = "d328> ";

MonitorInput::MonitorInput(std::istream& in, bool standardInput) : in_(in) {
#if D328_LINE_EDITING
  // Both ends must be terminals: with either one redirected, next() reads in_ with getline
  // instead.
  editing_ = standardInput && isatty(STDIN_FILENO) && isatty(STDOUT_FILENO);
#else
  (void)standardInput;
#endif
}

bool MonitorInput::next(std::string& line) {
#if D328_LINE_EDITING
  if (editing_) {
    char* text = readline(kMonitorPrompt);
    if (!text) return false;
    line = text;
    // readline returns a malloc'd buffer, so it is copied into line first and then released with
    // free.
    std::free(text);
    if (!line.empty()) add_history(line.c_str());
    return true;
  }
#endif
  if (!std::getline(in_, line)) return false;
  // getline removes only the newline, so a script with CRLF line ends would leave a carriage
  // return on the command.
  if (!line.empty() && line.back() == '\r') line.pop_back();
  return true;
}
