// The clocks behind `d328 --stats` and the report it prints.
#include "window_stats.h"

#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <ctime>

namespace {

double clockSeconds(clockid_t id) {
  timespec t{};
  clock_gettime(id, &t);
  return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
}

double median(std::vector<float> ms) {
  if (ms.empty()) return 0;
  std::sort(ms.begin(), ms.end());
  return ms[ms.size() / 2];
}

}  // namespace

double secondsSinceExec() {
  // Field 22 of /proc/self/stat is the start time in clock ticks after boot;
  // the fields before it follow the command name, which ends at the last ')'.
  std::FILE* f = std::fopen("/proc/self/stat", "r");
  if (!f) return -1;
  char line[1024] = {};
  const size_t n = std::fread(line, 1, sizeof line - 1, f);
  std::fclose(f);
  line[n] = 0;
  const char* p = std::strrchr(line, ')');
  if (!p) return -1;
  unsigned long long start = 0;
  // After ")" come fields 3..: skip 19 of them to reach field 22.
  int field = 2;
  for (const char* q = p + 1; *q && field < 22; ++q)
    if (*q == ' ') {
      ++field;
      if (field == 22) start = std::strtoull(q + 1, nullptr, 10);
    }
  const long ticks = sysconf(_SC_CLK_TCK);
  if (start == 0 || ticks <= 0) return -1;
  return clockSeconds(CLOCK_BOOTTIME) - double(start) / double(ticks);
}

double processCpuSeconds() { return clockSeconds(CLOCK_PROCESS_CPUTIME_ID); }

double monotonicSeconds() { return clockSeconds(CLOCK_MONOTONIC); }

void printWindowStats(std::FILE* out, const WindowStats& s, uint64_t instructions, double seconds,
                      double cpuSeconds) {
  const double perSecond = s.runningSeconds > 0 ? double(instructions) / s.runningSeconds : 0;
  const double perCpuSecond = s.runningCpuSeconds > 0 ? double(instructions) / s.runningCpuSeconds : 0;
  // Medians: the first frames of each kind also pay for the renderer's
  // shader compilation.
  std::vector<float> all;
  for (const std::vector<float>& v : s.frameCpuMs) all.insert(all.end(), v.begin(), v.end());
  std::fprintf(out,
               "instructions=%llu frames-drawn=%llu frames-submitted=%llu seconds=%.3f\n"
               "running-seconds=%.3f running-cpu-seconds=%.3f instructions-per-second=%.0f "
               "instructions-per-cpu-second=%.0f\n"
               "cpu-seconds=%.3f frame-cpu-ms-median=%.3f frame-cpu-ms-display=%.3f frame-cpu-ms-machine=%.3f "
               "first-frame-ms=%.0f\n",
               static_cast<unsigned long long>(instructions), static_cast<unsigned long long>(s.framesComputed),
               static_cast<unsigned long long>(s.framesSubmitted), seconds, s.runningSeconds, s.runningCpuSeconds,
               perSecond, perCpuSecond, cpuSeconds, median(all), median(s.frames(FrameView::Display)),
               median(s.frames(FrameView::Machine)),
               s.firstFrameSeconds * 1000);
}
