// d328: the D3-28 emulator window. Start-up resets the machine and opens the
// window; then FLTK's event loop runs, and whenever no event waits the machine
// gets an idle pass (one instruction while it runs, pacing and redraw).
// `d328 --stats` prints on stderr at the end what ran and what was drawn.
#include <FL/Fl.H>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>
#include <system_error>

#include "dialogs.h"
#include "fltk_host.h"
#include "frontend/front_end.h"
#include "main_window.h"
#include "picture_folders.h"

#ifndef D328_VERSION
#define D328_VERSION "unknown"
#endif
// The share folder (with bmp/) seen from the folder of the installed program.
#ifndef D328_SHARE_FROM_BIN
#define D328_SHARE_FROM_BIN "../share/d328"
#endif

namespace {

constexpr int kWidth = 840, kHeight = 620;

// The folder whose bmp/ the pictures come from: the first of the current
// folder, the executable's folder and the installed share folder that holds
// bmp/. On a missing picture, says on stderr which file and where.
struct PictureSource {
  std::vector<std::filesystem::path> folders;
  std::filesystem::path used;
};

PictureSource findPictureSource() {
  std::error_code ec;
  const std::filesystem::path current = std::filesystem::current_path(ec);
  PictureSource source;
  source.folders = pictureFolders(ec ? std::filesystem::path(".") : current, executableFolder(), D328_SHARE_FROM_BIN);
  if (auto found = firstWithPictures(source.folders)) source.used = *found;
  return source;
}

// The window's scale: 2 when the toolkit reports a high-density screen on
// which the doubled window fits and the 2x pictures are there, else 1.
int windowScale(const PictureSource& source) {
  if (source.used.empty() || !holdsPictureSet(source.used, 2)) return 1;
  const int screen = Fl::screen_num(50, 50);
  float dpiX = 0, dpiY = 0;
  Fl::screen_dpi(dpiX, dpiY, screen);
  int x = 0, y = 0, w = 0, h = 0;
  Fl::screen_work_area(x, y, w, h, screen);
  return windowScaleFor(std::min(dpiX, dpiY), w, h, kWidth, kHeight);
}

// The pictures of the window's scale; should that set fail, the 1x set.
bool initPictures(GlRenderer& renderer, const PictureSource& source, int& scale) {
  std::string missing;
  if (!source.used.empty()) {
    if (renderer.initGraphics(source.used.string(), scale, missing)) return true;
    if (scale != 1 && renderer.initGraphics(source.used.string(), 1, missing)) {
      scale = 1;
      return true;
    }
  }
  if (missing.empty()) missing = kPictureFiles[0];
  std::fputs(missingPictureMessage(missing, source.folders, source.used).c_str(), stderr);
  return false;
}

// Creates the window and its GL context and loads the pictures. On a failure
// the window is closed and the reason shown. On a high-density screen the
// window is twice as large each way (the menu bar keeps its height) and
// draws the 2x pictures; scale says which set it took.
std::unique_ptr<MainWindow> openMainWindow(Machine& m, FltkHost& host, int& scale) {
  const PictureSource source = findPictureSource();
  scale = windowScale(source);
  auto window = std::make_unique<MainWindow>(m, host, kWindowTitle, kWidth * scale,
                                             kMenuHeight + (kHeight - kMenuHeight) * scale);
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
    ok = initPictures(view->renderer, source, scale);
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

const char* const kUsage =
    "usage: d328 [--stats]\n"
    "       d328 --version | --help\n"
    "The D3-28 emulator window: the front panel of the D3-28, or the screen and\n"
    "keyboard of its 15IE terminal. Its pictures come from bmp/ in the current\n"
    "folder, else beside the program, else from the installed share folder.\n"
    "  --stats    print on standard error, when the window closes, what ran and what was drawn\n"
    "  --version  print the version\n"
    "  --help     print this text\n";

int usage() {
  std::fputs(kUsage, stderr);
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  bool printStats = false;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--help") == 0 || std::strcmp(argv[i], "-h") == 0) {
      std::fputs(kUsage, stdout);
      return 0;
    }
    if (std::strcmp(argv[i], "--version") == 0) {
      std::fputs("d328 " D328_VERSION "\n", stdout);
      return 0;
    }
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
  int scale = 1;
  std::unique_ptr<MainWindow> window = openMainWindow(m, host, scale);
  if (!window) return 0;
  presentFirstFrame(m);
  Fl::check();
  runLoop(m, host, *window);
  const WindowStats stats = window->view()->stats;
  closeMainWindow(window, host);
  if (printStats) {
    std::fprintf(stderr, "pictures: the %dx set\n", scale);
    printWindowStats(stderr, stats, instructionsExecuted(m), monotonicSeconds() - started, processCpuSeconds());
  }
  return 0;
}
