#pragma once
// What `d328 --stats` reports when the window closes: how much the machine
// ran and how much the window drew, and how long the first frame took to
// reach the screen after the program was started.
#include <cstdint>
#include <cstdio>
#include <vector>

#include "frontend/front_end.h"

struct WindowStats {
  void addFrame(FrameView view, double cpuSeconds) {
    std::vector<float>& ms = frameCpuMs[static_cast<int>(view)];
    if (ms.size() < 100000) ms.push_back(float(cpuSeconds * 1000));
  }
  const std::vector<float>& frames(FrameView view) const { return frameCpuMs[static_cast<int>(view)]; }

  uint64_t framesComputed = 0;   // frames worked out from the display model
  uint64_t framesSubmitted = 0;  // of those, frames handed to GL (the rest equalled the one on screen)
  // CPU time of drawing and presenting each submitted frame, by FrameView.
  std::vector<float> frameCpuMs[static_cast<int>(FrameView::Machine) + 1];
  double firstFrameSeconds = -1; // from exec to the first frame presented
  double runningSeconds = 0;     // wall time of the passes with the machine running
  double runningCpuSeconds = 0;  // CPU time of those passes
};

// Seconds since this process was started (10 ms resolution).
double secondsSinceExec();
// CPU time of the whole process (every thread, the renderer's included).
double processCpuSeconds();
// Wall-clock seconds of a monotonic clock.
double monotonicSeconds();

void printWindowStats(std::FILE* out, const WindowStats& s, uint64_t instructions, double seconds,
                      double cpuSeconds);
