// Reading the monitor's commands, with libedit's line editor on a terminal.
#include "d328-run/monitor_input.h"

#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "core/text.h"

#if D328_LINE_EDITING
#include <editline/readline.h>
#endif

// Hands out input one line at a time, either from readline or from a buffer that read() fills in
// chunks. On the buffered path next() takes lines off the front of pending_ and calls readMore()
// only when no line feed is left there. A failure or the end of input is remembered, so later
// calls return false without reading again.
const char* const kMonitorPrompt = "d328> ";

MonitorInput::MonitorInput(int fd, bool standardInput) : fd_(fd) {
#if D328_LINE_EDITING
  editing_ = standardInput && isatty(fd) && isatty(STDOUT_FILENO);
#else
  (void)standardInput;
#endif
}

bool MonitorInput::readMore() {
  char chunk[4096];
  for (;;) {
    const ssize_t n = ::read(fd_, chunk, sizeof chunk);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      failure_ = format("cannot read line %lu: %s", lineNumber_ + 1, std::strerror(errno));
      return false;
    }
    if (n == 0) return false;
    pending_.append(chunk, static_cast<size_t>(n));
    return true;
  }
}

bool MonitorInput::next(std::string& line) {
#if D328_LINE_EDITING
  if (editing_) {
    char* text = readline(kMonitorPrompt);
    if (!text) return false;
    line = text;
    std::free(text);
    if (!line.empty()) add_history(line.c_str());
    return true;
  }
#endif
  if (!failure_.empty()) return false;
  size_t searched = 0;
  size_t end = std::string::npos;
  while ((end = pending_.find('\n', searched)) == std::string::npos) {
    // The line so far is kept only up to the limit: a longer one is refused.
    if (pending_.size() > kMaxMonitorLine) {
      failure_ = format("line %lu is longer than %zu characters", lineNumber_ + 1, kMaxMonitorLine);
      return false;
    }
    // Bytes already searched hold no line feed, so the next search starts at the new chunk.
    searched = pending_.size();
    if (ended_ || !readMore()) {
      ended_ = true;
      if (!failure_.empty() || pending_.empty()) return false;
      end = pending_.size();  // the last line, without its line feed
      break;
    }
  }
  // One chunk can bring an overlong line together with its line feed, which the check in the loop
  // never sees. A trailing carriage return counts towards the limit.
  if (end > kMaxMonitorLine) {
    failure_ = format("line %lu is longer than %zu characters", lineNumber_ + 1, kMaxMonitorLine);
    return false;
  }
  ++lineNumber_;
  line.assign(pending_, 0, end);
  pending_.erase(0, end < pending_.size() ? end + 1 : end);
  if (!line.empty() && line.back() == '\r') line.pop_back();
  return true;
}
