// The File menu's tape items: a text file chosen on the PC becomes the tape in
// the cassette drive (the window title shows its path) and is closed again.
#include "frontend/front_end.h"

#include <optional>
#include <string>

#include "core/machine.h"
#include "core/notice.h"
#include "frontend/window_title.h"
#include "tape/tape_io.h"

namespace {

const char* const kTapeTooLarge = " Failure :  File was not opened:  larger than 1 TiB, more than a tape holds ";

// Closes an open tape file; false (after the warning) when closing failed.
bool closeOpenFile(Machine& m) {
  if (m.tape.openedFileIn || m.tape.fd >= 0) {
    if (!closeTapeFile(m)) {
      m.tape.openedFileIn = 0;
      errorBox(m, " Error: can't close old In-file ... ", "Warning");
      return false;
    }
  }
  m.tape.openedFileIn = 0;
  return true;
}

void redrawAfterMenu(Machine& m) {
  m.screenChanged = 1;
  m.host->drawAndPresent();
  m.host->sleepMs(10);
}

}  // namespace

std::string windowTitleOf(const Machine& m) {
  return m.tape.openedFileIn ? std::string(kWindowTitle) + "  [" + m.tape.path + "]" : std::string(kWindowTitle);
}

void openTape(Machine& m) {
  if (!closeOpenFile(m)) return;
  std::optional<std::string> chosen = m.host->chooseFileToOpen("TXT files (*.TXT)", " *.txt");
  if (chosen) {
    m.tape.path = *chosen;
    bool tooLarge = false;
    int fd = openTapeFile(m.tape.path, tooLarge);
    if (fd < 0) {
      m.tape.openedFileIn = 0;
      errorBox(m, tooLarge ? kTapeTooLarge : " Failure :  File was not opened ", "Error");
      return;
    }
    m.tape.fd = fd;
    m.tape.openedFileIn = 1;
    m.tape.dwC = 0;
    m.host->enableMenuItem(MENU_CLOSE_TAPE, true);
    m.host->enableMenuItem(MENU_OPEN_TAPE, false);
    m.host->setTitle(windowTitleOf(m));
  }
  redrawAfterMenu(m);
}

void closeTape(Machine& m) {
  if (!closeOpenFile(m)) return;
  m.host->enableMenuItem(MENU_CLOSE_TAPE, false);
  m.host->enableMenuItem(MENU_OPEN_TAPE, true);
  m.host->setTitle(windowTitleOf(m));
  m.tape.tapeReady = 0;
  redrawAfterMenu(m);
}

