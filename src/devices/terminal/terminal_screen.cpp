// putTerminalChar: the 15IE's interpretation of one code. Control codes act
// differently with ESC sequences on (escMode 1) and off; printable codes are
// stored with their character set.
#include "devices/terminal/terminal_screen.h"

#include "core/machine.h"
#include "devices/terminal/control_codes.h"
#include "devices/terminal/terminal_cells.h"
#include "devices/terminal/terminal_transmit.h"

namespace {

// Control codes that act only while the machine runs; stopped, they only
// take a moment.
bool machineRunsOrWait(Machine& m) {
  if (m.machineRunning) return true;
  m.host->sleepMs(1);
  return false;
}

void controlCode(Machine& m, int c) {
  TerminalState& t = m.terminal;
  const bool esc = t.escMode == 1;
  // Written to escState at the end, so a control code in the middle of an ESC sequence cancels it.
  // Only ESC with no sequence pending sets 1; a second ESC in a row therefore drops the first.
  int nextEscState = 0;
  switch (c) {
    case ctl::SI: t.altCharset = 0; break;
    case ctl::SO: t.altCharset = 1; break;
    case ctl::RS:
      if (!esc && machineRunsOrWait(m)) startPageTransmission(m);
      break;
    case ctl::ACK:
      if (!esc && machineRunsOrWait(m)) startLineTransmission(m);
      break;
    case ctl::DC1:
      if (machineRunsOrWait(m)) resumeTransmission(m);
      break;
    case ctl::LF:
      nextLine(t, t.crNewline > 0);
      break;
    case ctl::VT:
      if (esc)
        nextLine(t, t.crNewline > 0);
      else
        clearToEndOfLine(t);
      break;
    case ctl::FF:
      if (esc) {
        nextLine(t, t.crNewline > 0);
      } else {
        // Clears the hidden page and the scratch row too, so a later roll brings no old text into
        // view.
        clearCells(t, 0, kTermUsedCells - 1);
        cursorHome(t);
      }
      break;
    case ctl::CR:
      if (t.crNewline > 0)
        nextLine(t, true);
      else
        moveCursorTo(t, t.cursorRow, 0);
      break;
    case ctl::BS:
      if (!esc)
        cursorHome(t);
      else if (t.cursorCol > 0)
        moveCursorTo(t, t.cursorRow, t.cursorCol - 1);
      break;
    case ctl::HT:  // tab stops every 8 columns, then single steps up to 79
      if (esc) {
        // Column 10 goes to 16 and column 71 to 72; from 72 on the steps are single, and column 79
        // stays.
        int stop = t.cursorCol / 8;
        int col = stop < 9 ? 8 * stop + 8 : t.cursorCol + 1;
        moveCursorTo(t, t.cursorRow, col > kTermCols - 1 ? kTermCols - 1 : col);
      }
      break;
    case ctl::DC2:
      if (!esc) rollUp(t);
      break;
    case ctl::DC3:
      // A running transmission has priority in both ESC modes; the cell is inserted only when none
      // runs.
      if (t.transmitMode > 0) {
        holdTransmission(m);
      } else if (!esc && t.cursorCol < kTermCols - 1) {
        insertCell(t);
        moveCursorTo(t, t.cursorRow, t.cursorCol + 1);
      }
      break;
    case ctl::DC4:
      if (!esc && t.cursorCol < kTermCols - 1) deleteCell(t);
      break;
    case ctl::NAK:
      if (!esc) nextLine(t, true);
      break;
    case ctl::SYN:
      if (!esc) rollDown(t);
      break;
    case ctl::ETB:
      t.escMode = 1;
      break;
    case ctl::EM:  // cursor right, on to the next row, past the end home
      if (!esc) {
        // The whole position is passed as a column of row 0, and recomputeCursor splits it again:
        // from 79 the cursor goes to 80, which is row 1, column 0.
        if (t.cursorPos >= kTermLastCell)
          cursorHome(t);
        else
          moveCursorTo(t, 0, t.cursorPos + 1);
      }
      break;
    case ctl::SUB:  // cursor left, back to the previous row, from home to the end
      if (!esc) moveCursorTo(t, 0, t.cursorPos > 0 ? t.cursorPos - 1 : kTermLastCell);
      break;
    case ctl::FS:
      if (!esc && t.cursorRow > 0) moveCursorTo(t, t.cursorRow - 1, t.cursorCol);
      break;
    case ctl::GS:
      if (!esc && t.cursorRow < kTermRows - 1) moveCursorTo(t, t.cursorRow + 1, t.cursorCol);
      break;
    case ctl::US:
      if (!esc) clearToEndOfScreen(t);
      break;
    case ctl::ESC:
      if (esc && t.escState == 0) nextEscState = 1;
      break;
    default:  // 0..5, 7, DLE, CAN: nothing
      break;
  }
  t.escState = nextEscState;
}

void escapeLetter(TerminalState& t, int c) {
  // Cleared before the switch, so a letter ends the sequence unless it is Y, which still waits for
  // a row and a column.
  t.escState = 0;
  switch (c) {
    case 'Y': t.escState = 2; break;
    case 'D':
      if (t.cursorCol > 0) moveCursorTo(t, t.cursorRow, t.cursorCol - 1);
      break;
    case 'C':
      if (t.cursorCol < kTermCols - 1) moveCursorTo(t, t.cursorRow, t.cursorCol + 1);
      break;
    case 'H': cursorHome(t); break;
    case 'J': clearToEndOfScreen(t); break;
    case 'K': clearToEndOfLine(t); break;
    case 'E': t.escMode = 0; break;
    case 'A':
      if (t.cursorRow > 0) moveCursorTo(t, t.cursorRow - 1, t.cursorCol);
      break;
    case 'B':
      if (t.cursorRow < kTermRows - 1) moveCursorTo(t, t.cursorRow + 1, t.cursorCol);
      break;
    case 'I':
      // In row 0 there is no row above to move to, so the rows roll down instead and the last
      // hidden row appears at the top.
      if (t.cursorRow > 0)
        moveCursorTo(t, t.cursorRow - 1, t.cursorCol);
      else
        rollDown(t);
      break;
    default: break;  // unknown letters are dropped
  }
}

void storePrintable(TerminalState& t, int cell, int c) {
  bool alt = t.altCharset > 0;
  t.screenGlyphs[cell] = terminalGlyph(c, alt);
  // The sign carries the character set: A is stored as 65 in the alternate set and as -65 in the
  // first.
  t.screenCodes[cell] = alt ? c : -c;
}

}  // namespace

int terminalGlyph(int code, bool alternate) {
  // Codes are laid out by column: 65 gives k = 33 and glyph 16 * 1 + 2 = 18, or 26 in the
  // alternate set. A space of the first set gives 0, the same glyph as an empty cell. Codes below
  // 32 must not come here.
  int k = code - 32;
  return 16 * (k % 16) + k / 16 + (alternate ? 8 : 0);
}

void putTerminalChar(Machine& m, int code) {
  TerminalState& t = m.terminal;
  int c = code & 0xFF;
  if (c > 127) c -= 128;
  t.termChar = c;
  m.screenChanged = 1;
  // Tested before the control codes and the ESC states, so in transparent mode neither can act.
  if (t.transparentMode == 1) {
    putTransparentChar(m, c);
    return;
  }
  // Control codes come before the ESC states, so they are obeyed even inside a sequence and end
  // it.
  if (c < 32) {
    controlCode(m, c);
    return;
  }
  if (t.escState == 1) {
    if (t.escMode == 1)
      escapeLetter(t, c);
    else
      t.escState = 0;  // a stray ESC state without ESC sequences drops the code
    return;
  }
  if (t.escState == 2) {
    // Row and column arrive with 32 added: after ESC Y the codes 37 and 42 mean row 5, column 10.
    // An address off the screen is dropped whole and the cursor stays.
    t.escRow = c - 32;
    t.escState = 3;
    return;
  }
  if (t.escState == 3) {
    t.escState = 0;
    int col = c - 32;
    if (col >= 0 && col < kTermCols && t.escRow >= 0 && t.escRow < kTermRows && t.escMode == 1)
      moveCursorTo(t, t.escRow, col);
    return;
  }
  storePrintable(t, advanceForCharacter(t), c);
}

void putTransparentChar(Machine& m, int code) {
  TerminalState& t = m.terminal;
  int c = code & 0x7F;
  t.termChar = c;
  m.screenChanged = 1;
  // Advance before storing, since this may scroll the screen and move the cell that takes the
  // character.
  int cell = advanceForCharacter(t);
  if (c < 32) {
    // Shown only in the negative blink phase, as the letter 64 codes above.
    t.screenGlyphs[cell] = 0;
    // Kept positive in either character set, so that setTransparent can tell a stored control code
    // from an empty cell, which holds 32.
    t.screenCodes[cell] = c;
    t.blinkGlyphs[cell] = terminalGlyph(c + 64, false);
  } else {
    storePrintable(t, cell, c);
    t.blinkGlyphs[cell] = t.screenGlyphs[cell];
  }
}

void setTransparent(Machine& m, bool on) {
  TerminalState& t = m.terminal;
  if (!on) {
    t.transparentMode = 0;
    return;
  }
  t.transparentMode = 1;
  // The blink glyphs are rebuilt because storePrintable alone does not write them. Hidden rows are
  // included, as rolling can bring them into view.
  for (int i = 0; i < kTermUsedCells; ++i) {
    t.blinkGlyphs[i] = t.screenGlyphs[i];
    int code = t.screenCodes[i];
    // Glyph 0 alone is not enough: an empty cell has code 32 and a space of the first set -32, and
    // both fail the range test. Code 1 gets the glyph of A.
    if (t.screenGlyphs[i] == 0 && code >= 0 && code < 32) t.blinkGlyphs[i] = terminalGlyph(code + 64, false);
  }
  m.screenChanged = 1;
}

void resetTerminal(Machine& m) {
  // onLine, localEcho and transparentMode are not assigned in this function.
  TerminalState& t = m.terminal;
  m.screenChanged = 1;
  m.display.cursorAlternates = 1;
  cursorHome(t);
  t.shiftToggle = 0;
  t.altCharset = 1;
  t.transmitSign = 1;
  clearCells(t, 0, kTermCells - 1);
  stopTransmission(m);
  t.transmitEnd = 0;
  t.transmitIdle = 0;
  t.termChar = 32;
  for (bool& h : t.keyHeld) h = false;
  for (bool& h : m.panel.panelKeyHeld) h = false;
  m.display.keyboardShown = 0;
  // Taken from the PC, as in releaseCodeKeyUp, so the two locks agree after a reset.
  t.controlLock = m.host->capsLockOn() ? 1 : 0;
  t.escState = 0;
  t.setupMode = 0;
  t.wrapToTop = 0;
  // The state register's tetrad B of 7 (bit b4) starts the terminal in its
  // plain mode: no ESC sequences, CR and LF not combined.
  int plain = m.stateTetradB == 7;
  t.escMode = plain ? 0 : 1;
  t.crNewline = plain ? 0 : 1;
  t.setupSwitch38 = t.setupSwitch56 = t.lineEndSwitch = 0;
  t.setupField = 1;
}
