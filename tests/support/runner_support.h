#pragma once
// Running the headless runner binary from a test.
#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <string>

struct RunnerResult {
  int status = -1;  // exit status, -1 when it did not exit normally
  std::string out;
};

// Runs a shell command line, its output collected until it ends.
inline RunnerResult runCommandLine(const std::string& cmd) {
  RunnerResult r;
  FILE* p = popen(cmd.c_str(), "r");
  if (!p) return r;
  std::array<char, 4096> buf{};
  size_t n;
  while ((n = fread(buf.data(), 1, buf.size(), p)) > 0) r.out.append(buf.data(), n);
  int st = pclose(p);
  r.status = WIFEXITED(st) ? WEXITSTATUS(st) : -1;
  return r;
}

// Runs d328-run with the arguments (shell words) in the current directory.
// `stderrTo` is appended to the command: "2>&1" merges the box lines into the
// output, "2>/dev/null" drops them.
inline RunnerResult runRunner(const std::string& args, const char* stderrTo = "2>&1") {
  return runCommandLine(std::string(D328_RUN) + " " + args + " " + stderrTo);
}

// As runRunner, for a run that must not hang: a runner still running after
// `seconds` is killed, and its status is then 124 or 137, never a pass.
inline RunnerResult runRunnerBounded(const std::string& args, int seconds, const char* stderrTo = "2>&1") {
  return runCommandLine("timeout -k 2 " + std::to_string(seconds) + " " + std::string(D328_RUN) + " " + args + " " +
                        stderrTo);
}

// The runner's output with --report, boxes included.
inline std::string runnerReport(const std::string& args) { return runRunner("--report " + args).out; }

// The screen lines only; "(exit N)" when the runner failed.
inline std::string runnerScreen(const std::string& args) {
  RunnerResult r = runRunner(args, "2>/dev/null");
  if (r.status != 0) return "(exit " + std::to_string(r.status) + ")";
  return r.out;
}

// True when the output holds `line` as a whole line.
inline bool hasLine(const std::string& out, const std::string& line) {
  return out.find(line + "\n") != std::string::npos;
}
