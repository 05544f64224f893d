#include "tape/tape_file.h"

#include "core/machine.h"
#include "core/notice.h"
#include "core/reset.h"
#include "tape/tape_checks.h"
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
    m.host->setTitle(std::string(kWindowTitle) + "  [" + m.tape.path + "]");
  }
  redrawAfterMenu(m);
}

void closeTape(Machine& m) {
  if (!closeOpenFile(m)) return;
  m.host->enableMenuItem(MENU_CLOSE_TAPE, false);
  m.host->enableMenuItem(MENU_OPEN_TAPE, true);
  m.host->setTitle(kWindowTitle);
  m.tape.tapeReady = 0;
  redrawAfterMenu(m);
}

int checkTapeFile(Machine& m) {
  if (!m.tape.openedFileIn) return 1;
  if (!checkTxtName(m)) {
    dropTape(m);
    m.host->sleepMs(2);
    return 2;
  }
  refreshFileSize(m);
  if (m.tape.FileSize < 4) {
    m.host->sleepMs(2);
    return 3;
  }
  m.tape.dwC = 0;
  if (skipBlocks(m) == 1) {
    m.tapeLamp = kLampDark;
    m.host->sleepMs(2);
    return 4;
  }
  m.tapeLamp = kLampDark;
  m.tape.dwC = 0;
  if (checkRecordStart(m, 0) != 0) {
    m.host->sleepMs(2);
    return 5;
  }
  return 0;
}
