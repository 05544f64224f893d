// The D3-28 in a web page: the machine and the front end of the desktop
// window on a thread of its own. Start-up resets the machine, lets the page
// mount the stored files, decode the pictures and make the WebGL context,
// and shows the first frame; then the loop is the window's: it delivers the
// page's keys and menu commands, runs the machine in batches and paces and
// redraws. A box, a chooser or a sleep blocks this thread only; the page's
// main thread shows the dialog and stays responsive.
#include <emscripten.h>

#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <memory>
#include <string>
#include <vector>

#include "frontend/front_end.h"
#include "page_bridge.h"
#include "page_input.h"
#include "page_monitor.h"
#include "web_host.h"

namespace {

std::unique_ptr<Machine> machine;
WebHost host;
// The view the machine shows, for the page's taps (any thread).
std::atomic<int> shownView{kViewDisplay};
// The switches a program may need, for the page's Run (any thread): 1 the
// terminal on line, 2 the printer on.
std::atomic<int> switches{0};

void noteSwitches(const Machine& m) {
  switches.store((m.terminal.onLine > 0 ? 1 : 0) | (m.printer.printerOn > 0 ? 2 : 0), std::memory_order_relaxed);
}

// The folder of the machine's files, kept in the page's storage across reloads.
constexpr const char* kFilesFolder = "/files";

void runLoop(Machine& m) {
  constexpr uint64_t kBatch = 16384;
  while (!quitRequested(m)) {
    const bool delivered = deliverPageInput(m, host);
    const bool served = servePageMonitor(m, host);
    if (machineRunning(m)) {
      runBatch(m, kBatch);
    } else if (!delivered && !served) {
      host.waitWhileIdle();
      if (pageInputWaiting()) continue;
    }
    paceAndRedraw(m);
    runDeferredInput(m);  // Esc or a close that came during a long tape operation
    shownView.store(m.display.viewMode, std::memory_order_relaxed);
    noteSwitches(m);
    pollPageMonitor();
    serveReportRequest();
    reportSettled(m);
  }
}

}  // namespace

extern "C" {

// A key of the page by its KeyboardEvent.code; false when the key is not one
// of the machine's key map (the browser keeps it: pageTakesKey).
EMSCRIPTEN_KEEPALIVE int d328_key(int down, const char* code, int modifiers) {
  constexpr int kCtrl = 2;
  if (!code || !pageTakesKey(code, (modifiers & kCtrl) != 0)) return 0;
  const int vk = virtualKeyOfDomCode(code);
  if (!vk) return 0;
  queuePageKey(down != 0, vk, modifiers);
  return 1;
}

EMSCRIPTEN_KEEPALIVE void d328_menu(int id) { queuePageMenu(id); }

EMSCRIPTEN_KEEPALIVE int d328_press(const char* token) { return queueKeyToken(token) ? 1 : 0; }

// A click or tap at (x, y) of the machine picture (840 x 595): the key drawn
// there is pressed, as its PC key would be. False off the keys or with the
// picture not shown.
EMSCRIPTEN_KEEPALIVE int d328_tap(double x, double y) {
  if (shownView.load(std::memory_order_relaxed) != kViewMachine) return 0;
  const std::string token(panelKeyAt(x, y));
  return !token.empty() && queueKeyToken(token.c_str()) ? 1 : 0;
}

// The token of the key drawn at (x, y) of the machine picture (840 x 595),
// "" off the keys or with the picture not shown; the page presses it itself
// (through its latches).
EMSCRIPTEN_KEEPALIVE const char* d328_key_at(double x, double y) {
  if (shownView.load(std::memory_order_relaxed) != kViewMachine) return "";
  return panelKeyAt(x, y).data();
}

// The panel's keys for the page's keypad, as JSON: [{row, col, label, token}].
EMSCRIPTEN_KEEPALIVE const char* d328_panel_keys() {
  static const std::string json = [] {
    std::string s = "[";
    for (int r = 0; r < kPanelKeyGrid.rows; ++r)
      for (int c = 0; c < kPanelKeyGrid.columns; ++c) {
        const std::string_view token = panelKeyToken(r, c);
        if (token.empty()) continue;
        if (s.size() > 1) s += ",";
        s += "{\"row\":" + std::to_string(r) + ",\"col\":" + std::to_string(c) + ",\"label\":\"" +
             std::string(kPanelKeyLabels[r][c]) + "\",\"token\":\"" + std::string(token) + "\"}";
      }
    return s + "]";
  }();
  return json.c_str();
}

// Text typed into the page's text field (UTF-8), for the terminal keyboard:
// one code after another, each once the machine has taken the one before.
EMSCRIPTEN_KEEPALIVE void d328_type(const char* text) { queueTypedText(text ? text : ""); }

// A request of the Debug panel's monitor (page_monitor.h's kinds); its answer
// and the views come through Module.d328Page.monitorViews(id, views).
EMSCRIPTEN_KEEPALIVE void d328_monitor(int id, int kind, int row, int memoryFrom, const char* line) {
  MonitorRequest r;
  const int lastKind = static_cast<int>(MonitorRequest::Kind::Views);
  r.kind = static_cast<MonitorRequest::Kind>(kind >= 0 && kind <= lastKind ? kind : lastKind);
  r.id = id;
  r.row = row;
  r.memoryFrom = memoryFrom < 0 ? 0 : memoryFrom > 32767 ? 32767 : memoryFrom;
  r.line = line ? line : "";
  queueMonitorRequest(r);
}

// Asks to hear when the machine has settled after what was queued so far
// (Module.d328Page.settledUpTo); returns the request's number.
EMSCRIPTEN_KEEPALIVE int d328_settle() { return queueSettle(); }

// The terminal's and the printer's switches (noteSwitches), as the machine
// stood when it last settled.
EMSCRIPTEN_KEEPALIVE int d328_switches() { return switches.load(std::memory_order_relaxed); }

}  // extern "C"

int main() {
  // Emscripten starts a program with the umask 0777, which would leave a file
  // given "the usual permissions" (a saved state) readable by nobody, so that
  // it could not be loaded again. The page's files get a desktop's umask.
  umask(022);
  machine = std::make_unique<Machine>();
  Machine& m = *machine;
  attachHost(m, host);
  attachBridge(m);
  host.machine = &m;
  // Start-up as in the window: the machine is reset before the picture
  // exists; the first frame shows the Display view, then the front panel.
  resetBeforeFirstFrame(m);
  // The pictures of the set for the screen's density.
  const int scale = pictureScaleFor(MAIN_THREAD_EM_ASM_DOUBLE({ return window.devicePixelRatio || 1; }));
  static std::vector<std::string> files;
  static std::vector<const char*> names;
  for (int slot = 0; slot < kPictureCount; ++slot) files.push_back(pictureFile(slot, scale));
  for (const std::string& f : files) names.push_back(f.c_str());
  MAIN_THREAD_ASYNC_EM_ASM(
      {
        const names = [];
        for (let i = 0; i < $1; ++i) names.push(UTF8ToString(HEAPU32[($0 >> 2) + i]));
        Module.d328Page.start(names);
      },
      names.data(), kPictureCount);
  const bool drawn = awaitPageReply().value != 0;
  chdir(kFilesFolder);
  if (!drawn) {
    MAIN_THREAD_ASYNC_EM_ASM({ Module.d328Page.machineReady(false); });
    host.messageBox("GL Window Initialization Failed.", "ERROR", Buttons::Ok, Icon::Exclamation);
    return 0;
  }
  host.setTitle(kWindowTitle);
  host.started = true;
  presentFirstFrame(m);
  shownView.store(m.display.viewMode);
  noteSwitches(m);
  // After the first frame's draw, which was asked for before.
  MAIN_THREAD_ASYNC_EM_ASM({ Module.d328Page.machineReady(true); });
  runLoop(m);
  host.clearAndPresent();
  MAIN_THREAD_ASYNC_EM_ASM({ Module.d328Page.machineClosed(); });
  return 0;
}
