// The D3-28 in a web page: the machine and the front end of the desktop
// window, driven by the page. Start-up resets the machine and shows the
// first frame; then the loop delivers the page's keys and menu commands,
// runs the machine in batches and paces and redraws as the window does.
// Sleeps, boxes and choosers hand the page its turn (Asyncify); a program
// that never sleeps still gives it a turn every few milliseconds. Only the
// instructions that may wait run on a stack that can be suspended; the build
// finds them (waiting_handlers.h).
#include <emscripten.h>

#include <sys/stat.h>
#include <unistd.h>

#include <memory>
#include <string>

#include "frontend/front_end.h"
#include "page_input.h"
#include "waiting_handlers.h"
#include "web_host.h"

namespace {

std::unique_ptr<Machine> machine;
WebHost host;

EM_JS(void, pageReady, (int ok), { Module.d328Page.machineReady(ok !== 0); });
// The folder of the machine's files, kept in the page's storage across reloads.
constexpr const char* kFilesFolder = "/files";
EM_ASYNC_JS(void, pageMountFiles, (), { await Module.d328Page.mountFiles(); });
EM_ASYNC_JS(void, pageLoadPictures, (const char* const* files, int count), {
  const names = [];
  for (let i = 0; i < count; ++i) names.push(UTF8ToString(HEAP32[(files >> 2) + i]));
  await Module.d328Page.loadPictures(names);
});
EM_JS(void, pageClosed, (), { Module.d328Page.machineClosed(); });

void runLoop(Machine& m) {
  constexpr uint64_t kBatch = 16384;
  const WaitingEntries waiting = waitingEntries(kWaitingHandlers, kWaitingHandlerCount);
  while (!quitRequested(m)) {
    deliverPageInput(m, host);
    if (machineRunning(m)) runBatchApart(m, kBatch, waiting);
    host.showDeferredBoxes();
    if (!machineRunning(m)) host.waitWhileIdle();
    paceAndRedraw(m);
    runDeferredInput(m);  // Esc or a close that came during a long tape operation
    host.yieldIfDue();
  }
}

}  // namespace

extern "C" {

// A key of the page by its KeyboardEvent.code; false when the machine has no such key.
EMSCRIPTEN_KEEPALIVE int d328_key(int down, const char* code, int modifiers) {
  const int vk = virtualKeyOfDomCode(code ? code : "");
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
  if (!machine || machine->display.viewMode != kViewMachine) return 0;
  const std::string token(panelKeyAt(x, y));
  return !token.empty() && queueKeyToken(token.c_str()) ? 1 : 0;
}

// 1 while a program runs or a key or menu command waits to be delivered.
EMSCRIPTEN_KEEPALIVE int d328_busy() {
  return (machine && machineRunning(*machine)) || pageInputWaiting() ? 1 : 0;
}

// The runner's --report output: the screen text, then the report lines.
EMSCRIPTEN_KEEPALIVE const char* d328_report() {
  static std::string text;
  text = machine ? screenText(*machine) + machineReport(*machine) : std::string();
  return text.c_str();
}

}  // extern "C"

int main() {
  // Emscripten starts a program with the umask 0777, which would leave a file
  // given "the usual permissions" (a saved state) readable by nobody, so that
  // it could not be loaded again. The page's files get a desktop's umask.
  umask(022);
  machine = std::make_unique<Machine>();
  Machine& m = *machine;
  attachHost(m, host);
  host.machine = &m;
  // Start-up as in the window: the machine is reset before the picture
  // exists; the first frame shows the Display view, then the front panel.
  resetBeforeFirstFrame(m);
  pageMountFiles();
  chdir(kFilesFolder);
  pageLoadPictures(kPictureFiles, kPictureCount);
  if (!host.renderer.init("#screen")) {
    pageReady(0);
    host.messageBox("GL Window Initialization Failed.", "ERROR", Buttons::Ok, Icon::Exclamation);
    return 0;
  }
  host.setTitle(kWindowTitle);
  host.started = true;
  presentFirstFrame(m);
  pageReady(1);
  runLoop(m);
  host.clearAndPresent();
  pageClosed();
  return 0;
}
