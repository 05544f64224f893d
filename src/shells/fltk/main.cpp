// d328: the D3-28 emulator window. Start-up resets the machine and opens the
// window; then FLTK's event loop runs, and whenever no event waits the machine
// gets an idle pass (one instruction while it runs, pacing and redraw).
// `d328 --stats` prints on stderr at the end what ran and what was drawn.
#include <FL/Fl.H>

#include <cstdio>
#include <cstring>
#include <memory>

#include "dialogs.h"
#include "fltk_host.h"
#include "frontend/front_end.h"
#include "main_window.h"

namespace {

constexpr int kWidth = 840, kHeight = 620;

// Creates the window and its GL context and loads the pictures. On a failure
// the window is closed and the reason shown.
std::unique_ptr<MainWindow> openMainWindow(Machine& m, FltkHost& host) {
  auto window = std::make_unique<MainWindow>(m, host, kWindowTitle, kWidth, kHeight);
  window->show();
  window->view()->show();
  // No event is handled before the first frame: the menu bar (and with it the
  // font library) is drawn afterwards, so that the panel shows sooner.
  host.attach(window.get());
  GlView* view = window->view();
  if (!view->shown() || !view->context_valid()) view->make_current();
  bool ok = view->shown();
  if (ok) {
    view->make_current();
    ok = view->renderer.initGraphics();
  }
  if (!ok) {
    host.attach(nullptr);
    window->hide();
    window.reset();
    Fl::check();
    showMessageBox(nullptr, "GL Window Initialization Failed.", "ERROR", Buttons::Ok, Icon::Exclamation);
    return nullptr;
  }
  view->take_focus();
  return window;
}

void closeMainWindow(std::unique_ptr<MainWindow>& window, FltkHost& host) {
  if (!window) return;
  if (window->view()->shown()) {
    window->view()->make_current();
    window->view()->renderer.release();
  }
  host.attach(nullptr);
  window->hide();
  window.reset();
}

// A waiting event is handled before the next idle pass. While a program
// runs, the passes that would only look at the blink clock run as a batch
// (a fraction of a millisecond) between two polls, so that polling costs
// little beside the instructions. The pacing sleeps of a pass wait for events
// instead, so a stopped machine costs nothing while nothing changes.
void runLoop(Machine& m, FltkHost& host, MainWindow& window) {
  WindowStats& stats = window.view()->stats;
  constexpr uint64_t kBatch = 16384;
  while (!quitRequested(m) && Fl::first_window()) {
    if (Fl::ready()) {
      Fl::check();
      continue;
    }
    const bool running = machineRunning(m);
    const double wall = running ? monotonicSeconds() : 0, cpu = running ? processCpuSeconds() : 0;
    if (running) runBatch(m, kBatch);
    host.setPacing(true);
    paceAndRedraw(m);
    host.setPacing(false);
    if (running) {
      stats.runningSeconds += monotonicSeconds() - wall;
      stats.runningCpuSeconds += processCpuSeconds() - cpu;
    }
    runDeferredInput(m);  // Esc or a close that came during a long tape operation
    window.afterPass();
  }
}

int usage() {
  std::fputs("usage: d328 [--stats]\n", stderr);
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  bool printStats = false;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--stats") != 0) return usage();
    printStats = true;
  }
  const double started = monotonicSeconds();
  Fl::visual(FL_RGB | FL_DOUBLE);
  FltkHost host;
  auto machine = std::make_unique<Machine>();
  Machine& m = *machine;
  attachHost(m, host);

  // Start-up: the machine is reset before the window exists; the first frame
  // shows the Display view, then the front panel takes over.
  resetBeforeFirstFrame(m);
  std::unique_ptr<MainWindow> window = openMainWindow(m, host);
  if (!window) return 0;
  presentFirstFrame(m);
  Fl::check();
  runLoop(m, host, *window);
  const WindowStats stats = window->view()->stats;
  closeMainWindow(window, host);
  if (printStats)
    printWindowStats(stderr, stats, instructionsExecuted(m), monotonicSeconds() - started, processCpuSeconds());
  return 0;
}
