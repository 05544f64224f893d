/*
 * Sorts the open tape by what its text begins with, through ordered tests of which the first to
 * fail decides the result.
 */
#include "tape/tape_file.h"

#include "core/machine.h"
#include "tape/tape_checks.h"
#include "tape/tape_io.h"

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
  // A damaged block also gives 0 and may leave the lamp lit, so both are set back.
  m.tapeLamp = kLampDark;
  m.tape.dwC = 0;
  if (checkRecordStart(m, 0) != 0) {
    m.host->sleepMs(2);
    return 5;
  }
  return 0;
}
