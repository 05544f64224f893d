/*
 * Keeps the terminal's cursor and screen memory in step while codes move, clear, insert or scroll
 * cells. cursorPos is the master value: each cursor move sets it and ends in recomputeCursor,
 * which derives row and column. A cell lives in three parallel arrays, so copying and clearing go
 * through copyCell and clearCell. Stepping past the last visible cell leads to the top or to
 * scrollScreen, as wrapToTop decides.
 */
#include "devices/terminal/terminal_cells.h"

#include <algorithm>

#include "devices/terminal/terminal_state.h"

namespace {

void copyCell(TerminalState& t, int from, int to) {
  t.screenGlyphs[to] = t.screenGlyphs[from];
  t.screenCodes[to] = t.screenCodes[from];
  t.blinkGlyphs[to] = t.blinkGlyphs[from];
}

void copyRow(TerminalState& t, int fromRow, int toRow) {
  for (int c = 0; c < kTermCols; ++c) copyCell(t, fromRow * kTermCols + c, toRow * kTermCols + c);
}

}  // namespace

void recomputeCursor(TerminalState& t) {
  // The cursor never leaves the visible page; clamp in case a caller went past.
  t.cursorPos = std::clamp(t.cursorPos, 0, kTermLastCell);
  t.cursorRow = t.cursorPos / kTermCols;
  t.cursorCol = t.cursorPos - kTermCols * t.cursorRow;
}

void moveCursorTo(TerminalState& t, int row, int col) {
  t.cursorPos = row * kTermCols + col;
  recomputeCursor(t);
}

void cursorHome(TerminalState& t) {
  t.cursorPos = 0;
  t.writePos = -1;
  recomputeCursor(t);
}

void nextLine(TerminalState& t, bool toColumn0) {
  int col = toColumn0 ? 0 : t.cursorCol;
  t.cursorPos = (t.cursorRow + 1) * kTermCols + col;
  // From row 23, column 60, with toColumn0 set, cursorPos becomes 1920; the scroll then brings it
  // back to 1840, row 23 column 0.
  if (t.cursorPos > kTermLastCell) {
    if (t.wrapToTop > 0) {
      t.cursorPos = col;
    } else {
      scrollScreen(t);
      t.cursorPos -= kTermCols;
    }
  }
  recomputeCursor(t);
}

void clearCell(TerminalState& t, int cell) {
  t.screenGlyphs[cell] = 0;
  t.screenCodes[cell] = 32;
  t.blinkGlyphs[cell] = 0;
}

void clearCells(TerminalState& t, int first, int last) {
  for (int i = std::max(first, 0); i <= std::min(last, kTermCells - 1); ++i) clearCell(t, i);
}

void clearToEndOfLine(TerminalState& t) {
  clearCells(t, t.cursorPos, t.cursorRow * kTermCols + kTermCols - 1);
}

void clearToEndOfScreen(TerminalState& t) { clearCells(t, t.cursorPos, kTermLastCell); }

void scrollScreen(TerminalState& t) {
  rollUp(t);
  clearCells(t, (kTermRows - 1) * kTermCols, kTermLastCell);
}

void rollUp(TerminalState& t) {
  // Row 0 must be saved first, as the loop overwrites it; its last pass copies row 48 into row 47.
  copyRow(t, 0, kTermScratchRow);
  for (int i = kTermCols; i < kTermUsedCells; ++i) copyCell(t, i, i - kTermCols);
}

void rollDown(TerminalState& t) {
  // Runs from the end so that each cell is read before it is overwritten. Row 47 lands in row 48
  // and from there in row 0.
  for (int i = kTermUsedCells - kTermCols - 1; i >= 0; --i) copyCell(t, i, i + kTermCols);
  copyRow(t, kTermScratchRow, 0);
}

void insertCell(TerminalState& t) {
  int rowStart = t.cursorRow * kTermCols;
  for (int c = kTermCols - 1; c > t.cursorCol; --c) copyCell(t, rowStart + c - 1, rowStart + c);
  clearCell(t, t.cursorPos);
}

void deleteCell(TerminalState& t) {
  int rowStart = t.cursorRow * kTermCols;
  for (int c = t.cursorCol; c < kTermCols - 1; ++c) copyCell(t, rowStart + c + 1, rowStart + c);
  clearCell(t, rowStart + kTermCols - 1);
}

int advanceForCharacter(TerminalState& t) {
  t.cursorPos += 1;
  t.writePos = t.cursorPos - 1;
  // For cell 1919 the scroll leaves cursorPos at 1840 and writePos at 1839, so callers must store
  // at the returned cell.
  if (t.writePos >= kTermLastCell) {
    if (t.wrapToTop > 0) {
      t.writePos = kTermLastCell;
      t.cursorPos = 0;
    } else {
      // The row the character belongs to moves up to row 22 with the scroll.
      scrollScreen(t);
      t.cursorPos -= kTermCols;
      t.writePos = t.cursorPos - 1;
    }
  }
  recomputeCursor(t);
  return t.writePos;
}
