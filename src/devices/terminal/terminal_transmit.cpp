// Transmission: the terminal sends a page or a line of its screen to the
// machine through the key buffer, one code per idle pass, inserting SO and SI
// where the stored character set changes and LF CR at the end of each row.
#include "devices/terminal/terminal_transmit.h"

#include "core/machine.h"
#include "devices/terminal/control_codes.h"

namespace {

constexpr int kDiscardAfterPasses = 1000;  // an unread key is dropped after this many passes
constexpr int kLineEndColumn = 81;         // column counter value that asks for a line end

void send(TerminalState& t, int code) {
  t.keyBuffer = code;
  t.keyReady = 1;
  t.transmitIdle = 0;
}

bool restOfRowEmpty(const TerminalState& t, int pos) {
  int rowEnd = (pos / kTermCols + 1) * kTermCols;
  for (int i = pos + 1; i < rowEnd && i < kTermCells; ++i)
    if (t.screenCodes[i] != 32 && t.screenCodes[i] != -32) return false;
  return true;
}

// The character of the cell goes out; the position moves on (past an empty
// rest of the row at once).
void sendCharacter(TerminalState& t, int code, bool restartCounter) {
  send(t, code);
  if (restartCounter) t.transmitColumn = 0;
  if (restOfRowEmpty(t, t.transmitPos)) {
    t.transmitPos = (t.transmitPos / kTermCols) * kTermCols + kTermCols - 1;
    t.transmitColumn = kTermCols;
  }
  t.transmitPos += 1;
}

}  // namespace

void startPageTransmission(Machine& m) {
  TerminalState& t = m.terminal;
  if (t.transmitMode == 0) {
    t.transmitMode = 1;
    t.transmitPos = 0;
    t.transmitEnd = kTermLastCell - 1;
    t.transmitColumn = 0;
    t.transmitIdle = 0;
  }
  m.host->sleepMs(1);
}

void startLineTransmission(Machine& m) {
  TerminalState& t = m.terminal;
  if (t.transmitMode == 0) {
    t.transmitMode = 2;
    t.transmitPos = t.cursorPos / kTermCols * kTermCols;
    t.transmitEnd = t.transmitPos + kTermCols - 1;
    t.transmitColumn = 0;
    t.transmitIdle = 0;
  }
  m.host->sleepMs(1);
}

void holdTransmission(Machine& m) {
  TerminalState& t = m.terminal;
  t.transmitHeld = t.transmitMode;
  t.transmitMode = 0;
  t.keyBuffer = -1;
  t.keyReady = 0;
}

void resumeTransmission(Machine& m) {
  TerminalState& t = m.terminal;
  if (t.transmitPos < t.transmitEnd && t.transmitHeld > 0) t.transmitMode = t.transmitHeld;
}

void stopTransmission(Machine& m) {
  TerminalState& t = m.terminal;
  t.transmitMode = 0;
  t.transmitHeld = 0;
  t.transmitPos = 0;
  t.transmitColumn = 0;
}

void transmitStep(Machine& m) {
  TerminalState& t = m.terminal;
  if (t.keyBuffer != -1) {
    if (++t.transmitIdle <= kDiscardAfterPasses) return;
    t.keyBuffer = -1;
    t.keyReady = 0;
    t.transmitIdle = 0;
  }
  if (m.entryActive || m.jumpTaken) return;
  if (t.transmitPos >= t.transmitEnd || t.transmitPos < 0 || t.transmitPos >= kTermUsedCells) {
    t.transmitMode = 0;
    t.transmitHeld = 0;
    t.transmitColumn = 0;
    t.controlLock = m.host->capsLockOn() ? 1 : 0;
    return;
  }
  int cell = t.screenCodes[t.transmitPos];
  int cellSign = cell < 0 ? -1 : 1;
  if (cellSign != t.transmitSign) {
    t.transmitSign = cellSign;
    send(t, cellSign < 0 ? ctl::SI : ctl::SO);
    return;
  }
  int code = t.transmitSign * cell;
  t.transmitColumn += 1;
  if (t.transmitColumn < kLineEndColumn) {
    sendCharacter(t, code, false);
  } else if (t.transmitColumn > kLineEndColumn) {
    // Second half of the line end; the held-back character follows.
    t.transmitColumn = 0;
    send(t, ctl::CR);
  } else if (t.transmitMode == 2 || t.transmitPos >= t.transmitEnd - 1) {
    sendCharacter(t, code, true);
  } else if (t.lineEndSwitch == 0) {
    send(t, ctl::LF);
  } else {
    sendCharacter(t, code, true);
  }
}
