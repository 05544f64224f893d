// SAVEX, REW and VERX: writing a program record, rewinding, the checksum in X.
#include "core/machine.h"
#include "core/memory.h"
#include "core/notice.h"
#include "core/number.h"
#include "core/x_register.h"
#include "tape/program_walk.h"
#include "tape/tape_checks.h"
#include "tape/tape_instructions.h"
#include "tape/tape_io.h"
#include "tape/tape_text.h"

namespace {

// After this many bytes the tape counts as full.
constexpr int kWriteLimit = 100000000;

void stopSaving(Machine& m) {
  m.tapeLamp = kLampLit;
  m.programMode = 0;
}

}  // namespace

void op::savex(Machine& m) {
  TapeState& t = m.tape;
  t.tapeRunning = 0;
  normalizeX(m);
  if (m.xBadDigit > 0) {
    m.overflowLamp = kLampLit;
    return stopSaving(m);
  }
  if (!t.openedFileIn) return stopSaving(m);
  if (!checkTxtName(m)) {
    stopSaving(m);
    dropTape(m);
    return;
  }
  const int offset = offsetFromX(m, 1e-12);

  // The record is put together first and written in one go; a bad tetrad
  // leaves it unfinished, without trailer, as far as it got.
  std::string record = kRecordFrame;
  t.tapeReady = 1;
  int a = readAddressWord(m, kCellBP) + offset;
  InstructionStart start;
  bool endWritten = false;
  bool complete = true;
  while (a < kSystemAreaStart && !endWritten) {
    const int B = m.memB[a], A = m.memA[a];
    if (B < 0 || B > 15 || A < 0 || A > 15) {
      m.overflowLamp = kLampLit;
      complete = false;
      break;
    }
    const int code = 100 * B + A;
    endWritten = start.isEnd(code);
    record += codeLine(code);
    ++a;
  }
  if (complete) record += kRecordFrame;
  if (!writeTape(m, record)) {
    // The file refused the record: nothing may pass as saved.
    t.tapeReady = 0;
    return stopSaving(m);
  }
  if (!complete) return;

  if (t.dwC > kWriteLimit) {
    m.overflowLamp = kLampLit;
    stopSaving(m);
    m.screenChanged = 1;
    return;
  }
  if (!endWritten || a > kProgramAreaEnd) m.tapeLamp = kLampLit;
  if (m.display.viewMode == kViewMachine) {
    m.screenChanged = 1;
    showTapeMotion(m, 10);
  } else {
    m.host->sleepMs(1);
  }
}

void op::rew(Machine& m) {
  m.entryActive = 0;
  m.ins.entryDigits = 0;
  m.ins.entryPoint = -1;
  TapeState& t = m.tape;
  t.dwC = 0;
  m.screenChanged = 1;
  t.tapeReady = 0;
  t.tapeRunning = 0;
  if (t.openedFileIn) showTapeMotion(m, 10);
  detectedNotice(m, "Command REWIND detected. Show again?");
}

void op::verx(Machine& m) {
  normalizeX(m);
  const int sum = programChecksum(m, offsetFromX(m, 1e-13));
  if (m.overflowLamp == kLampLit) m.screenChanged = 1;
  storeX(m, sum);
  m.dbl_X = sum;
  normalizeX(m);
}
