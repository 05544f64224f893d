// The D3-28 in a web page: the machine and the front end of the desktop
// window on a thread of its own. Start-up resets the machine, lets the page
// mount the stored files, decode the pictures and make the WebGL context,
// and shows the first frame; then the loop is the window's: it delivers the
// page's keys and menu commands, runs the machine in batches and paces and
// redraws. A box, a chooser or a sleep blocks this thread only; the page's
// main thread shows the dialog and stays responsive.
#include <sys/stat.h>
#include <unistd.h>

#include <memory>
#include <string>
#include <vector>

#include "frontend/front_end.h"
#include "page_bridge.h"
#include "page_input.h"
#include "page_monitor.h"
#include "page_waits.h"
#include "web_host.h"

namespace {

std::unique_ptr<Machine> machine;
WebHost host;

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
    noteShownView(m.display.viewMode);
    noteSwitches(m.terminal.onLine > 0, m.printer.printerOn > 0);
    pollPageMonitor();
    serveReportRequest();
    reportSettled(m);
  }
}

}  // namespace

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
  const int scale = pictureScaleFor(pageDevicePixelRatio());
  static std::vector<std::string> files;
  for (int slot = 0; slot < kPictureCount; ++slot) files.push_back(pictureFile(slot, scale));
  pageStart(files);
  const bool drawn = awaitPageReply().value != 0;
  chdir(kFilesFolder);
  if (!drawn) {
    pageMachineReady(false);
    host.messageBox("GL Window Initialization Failed.", "ERROR", Buttons::Ok, Icon::Exclamation);
    return 0;
  }
  host.setTitle(kWindowTitle);
  host.started = true;
  presentFirstFrame(m);
  noteShownView(m.display.viewMode);
  noteSwitches(m.terminal.onLine > 0, m.printer.printerOn > 0);
  // After the first frame's draw, which was asked for before.
  pageMachineReady(true);
  runLoop(m);
  host.clearAndPresent();
  pageMachineClosed();
  return 0;
}
