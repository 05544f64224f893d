// LOADP, LOADX and FORW: reading program records from the tape.
#include "core/machine.h"
#include "core/memory.h"
#include "core/notice.h"
#include "core/text.h"
#include "core/x_register.h"
#include "tape/program_walk.h"
#include "tape/tape_checks.h"
#include "tape/tape_instructions.h"
#include "tape/tape_io.h"
#include "tape/tape_records.h"

namespace {

// The title and value vary by caller, while the text shows PC and both code bytes as they stand
// when the notice is raised, so loadp must not move PC before loadpAt has finished.
void loadpNotice(Machine& m, const char* caption, const char* name, long long value) {
  notice(m, m.detectRare, caption, [&] {
    return format("PC = %d ,  code B1A1 = %d  B2A2 = %d. %s = %lld .  Show again?", m.PC, B1A1(m), B2A2(m), name,
                  value);
  });
}

void loadpLampNotice(Machine& m, const char* caption, const char* name, long long value) {
  m.tapeLamp = kLampLit;
  loadpNotice(m, caption, name, value);
}

}  // namespace

// Loads one program record from dwC into the cells from addr. Both lamps and tapeReady carry the
// outcome, since nothing is returned. Each check leaves before tapeReady is set and before a cell
// is written.
void op::loadpAt(Machine& m, int addr) {
  TapeState& t = m.tape;
  t.tapeRunning = 0;
  m.screenChanged = 1;
  m.tapeLamp = kLampDark;
  if (!t.openedFileIn) {
    m.tapeLamp = kLampLit;
    return;
  }
  if (addr > kProgramAreaEnd) {
    m.overflowLamp = kLampLit;
    loadpNotice(m, "addr > 32511,  OM in LOAD P detected. Show again?", "addr", addr);
    return;
  }
  if (!checkTxtName(m)) {
    m.tapeLamp = kLampLit;
    dropTape(m);
    m.host->sleepMs(2);
    return;
  }
  // The size must be current before the limits below, skipBlocks and the reader windows use it.
  // With FileSize 100, dwC 96 passes and 97 is refused.
  refreshFileSize(m);
  if (t.FileSize < 4)
    return loadpLampNotice(m, "Not enough data in file,  OM in LOAD P detected. Show again?", "FileSize",
                           t.FileSize);
  if (t.dwC + 4 > t.FileSize)
    return loadpLampNotice(m, "Near EOF,  OM in LOAD P detected. Show again?", "dwC", t.dwC);
  if (m.skipLoadrBlocks) {
    skipBlocks(m);
    // skipBlocks gives 0 both for no block and for a damaged one, so the lamp tells them apart.
    // This works because the lamp was put dark above.
    if (t.dwC + 4 > t.FileSize || m.tapeLamp == kLampLit)
      return loadpLampNotice(m, "After skip256:  OM in LOAD P detected. Show again?", "dwC", t.dwC);
  }
  // Only a record at the very start of the tape is checked; checkRecordStart reads ahead without
  // moving dwC.
  if (t.dwC == 0) {
    int errors = checkRecordStart(m, 0);
    if (errors)
      return loadpLampNotice(m, "Bad file,  OM in LOAD P detected. Show again?", "error index", errors);
  }

  t.tapeReady = 1;
  int a = addr;
  int loaded = 0;
  RecordResult r = readRecord(m, true, [&](int code) {
    if (a < kSystemAreaStart) {
      // A code holds two tetrads as 100 * B + A: 1204 puts 12 in memB and 4 in memA.
      m.memB[a] = code / 100;
      m.memA[a] = code % 100;
      ++loaded;
      ++a;  // stops at 32512: a record of any length never wraps the address
    } else {
      m.overflowLamp = kLampLit;  // past the program area: the byte is dropped
    }
  });
  if (r.end == RecordEnd::BadCode) {
    // The bytes stored so far stay where they are, not mirrored; the decoded
    // instructions over them go.
    cellsWritten(m, addr, loaded);
    loadpLampNotice(m, "OM.  Wrong data in LOAD P detected. Show again?", "wrong byte", r.badCode);
    m.host->sleepMs(2);
    return;
  }
  // A record cut short by the end of the file or by Esc is mirrored too, so what was loaded stays
  // in memory although the lamp lights.
  mirrored(m, addr, loaded);
  if (r.end == RecordEnd::EndOfFile || r.end == RecordEnd::Aborted) {
    m.tapeLamp = kLampLit;
    m.host->sleepMs(1);
    return;
  }
  // The search starts from BP + programMode, not from addr, and may light the overflow lamp.
  findProgramEnd(m, m.programMode);
  if (m.display.viewMode == kViewMachine)
    showTapeMotion(m, 10);
  else
    m.host->sleepMs(1);
}

// LOADP from a program loads at PC + programMode and moves PC by programMode.
void op::loadp(Machine& m) {
  // With PC 100 and programMode 1 the record loads at 101 and PC becomes 101, even if the load
  // failed.
  loadpAt(m, m.PC + m.programMode);
  m.PC += m.programMode;
}

void op::loadx(Machine& m) {
  m.screenChanged = 1;
  normalizeX(m);
  if (m.xBadDigit > 0) {
    m.tapeLamp = kLampLit;
    m.overflowLamp = kLampLit;
    notice(m, m.detectRare, "Not a Decimal X  in LOADX  detected.  Show again?",
           [&] { return format("PC = %d ,  code B1A1 = %d  B2A2 = %d .   Show again?", m.PC, B1A1(m), B2A2(m)); });
    m.host->sleepMs(1);
    return;
  }
  if (!m.tape.openedFileIn) {
    m.tapeLamp = kLampLit;
    notice(m, m.detectRare, "No FileIn in LOADX detected.  Show again?", [&] {
      return format("PC = %d ,  code B1A1 = %d  B2A2 = %d  openedFileIn = false.   Show again?", m.PC, B1A1(m),
                    B2A2(m));
    });
    m.host->sleepMs(1);
    return;
  }
  // The small addend keeps a value just under a whole number from being truncated: 2.9999999999999
  // gives 3. An offset out of range comes back as 0, so the load then goes to BP itself.
  loadpAt(m, readAddressWord(m, kCellBP) + offsetFromX(m, 1e-12));
}

void op::forw(Machine& m) {
  TapeState& t = m.tape;
  if (!t.openedFileIn) {
    // Without a tape the position is reset and no lamp is lit, unlike in loadpAt.
    t.dwC = 0;
    return;
  }
  if (!checkTxtName(m)) {
    m.tapeLamp = kLampLit;
    dropTape(m);
    return;
  }
  detectedNotice(m, "Command FORW detected. Show again?");
  refreshFileSize(m);
  if (t.FileSize < 4) {
    m.tapeLamp = kLampLit;
    return;
  }
  if (t.dwC + 4 > t.FileSize) {
    m.tapeLamp = kLampLit;
    t.tapeReady = 0;
    return;
  }
  m.tapeLamp = kLampDark;
  bool skipped = false;
  if (m.skipLoadrBlocks) {
    // Only a result of 1 counts as the whole move; 0 with the lamp dark means no block stood here,
    // and a record is passed instead.
    skipped = skipBlocks(m) == 1;
    if (t.dwC + 4 > t.FileSize || m.tapeLamp == kLampLit) {
      m.tapeLamp = kLampLit;
      return;
    }
  }
  if (!skipped) {
    // Pass over one program record.
    if (t.dwC == 0 && checkRecordStart(m, 0) != 0) {
      m.tapeLamp = kLampLit;
      return;
    }
    // The callback drops every code, so memory stays as it is while the tape moves on.
    if (readRecord(m, false, [](int) {}).end != RecordEnd::End) {  // no END, bad code, or Esc
      m.tapeLamp = kLampLit;
      return;
    }
  }
  t.tapeReady = 1;
  if (m.display.viewMode == kViewMachine) {
    m.screenChanged = 1;
    showTapeMotion(m, 2);
  }
}
