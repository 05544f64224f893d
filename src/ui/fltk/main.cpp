// d328: the D3-28 emulator window. Start-up resets the machine and opens the
// window; then FLTK's event loop runs, and whenever no event waits the machine
// gets an idle pass (one instruction while it runs, pacing and redraw).
#include <FL/Fl.H>

#include <chrono>
#include <memory>

#include "core/machine.h"
#include "dialogs.h"
#include "fltk_host.h"
#include "main_window.h"
#include "ui/idle_pass.h"
#include "ui/start_up.h"
#include "ui/window_procedure.h"

namespace {

constexpr int kWidth = 840, kHeight = 620;

// Creates the window and its GL context and loads the pictures. On a failure
// the window is closed and the reason shown.
std::unique_ptr<MainWindow> openMainWindow(Machine& m, FltkHost& host) {
  auto window = std::make_unique<MainWindow>(m, kWindowTitle, kWidth, kHeight);
  window->show();
  window->view()->show();
  Fl::check();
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

// Events are polled between idle passes. While a program runs the poll is
// made at most every millisecond so that it does not cost more than the
// instructions themselves; a waiting event is handled before the next pass.
void runLoop(Machine& m) {
  using clock = std::chrono::steady_clock;
  auto lastPoll = clock::now();
  unsigned passes = 0;
  while (!m.quitRequested) {
    const bool running = m.machineRunning == 1;
    if (running && ++passes < 256) {
      idlePass(m);
      runDeferredInput(m);  // Esc or a close that came during a long tape operation
      continue;
    }
    passes = 0;
    const auto now = clock::now();
    if (!running || now - lastPoll >= std::chrono::milliseconds(1)) {
      lastPoll = now;
      if (Fl::ready()) {
        Fl::check();
        if (!Fl::first_window()) break;  // every window closed by the system
        continue;
      }
    }
    idlePass(m);
    runDeferredInput(m);
  }
}

}  // namespace

int main() {
  Fl::visual(FL_RGB | FL_DOUBLE);
  FltkHost host;
  auto machine = std::make_unique<Machine>();
  Machine& m = *machine;
  m.host = &host;

  // Start-up: the machine is reset before the window exists; the first frame
  // shows the Display view, then the front panel takes over.
  m.display.viewMode = kViewDisplay;
  resetTerminalAndMachine(m);
  std::unique_ptr<MainWindow> window = openMainWindow(m, host);
  if (!window) return 0;
  presentFirstFrame(m);
  runLoop(m);
  closeMainWindow(window, host);
  return 0;
}
