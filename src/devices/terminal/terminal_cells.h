#pragma once
// Cell and cursor operations of the terminal screen, shared by the control
// codes, the printable characters and transparent mode.
struct TerminalState;

// Row and column again from cursorPos.
void recomputeCursor(TerminalState& t);
void moveCursorTo(TerminalState& t, int row, int col);
void cursorHome(TerminalState& t);
// Cursor to the next row (column 0 when asked); past row 23 the cursor wraps
// to row 0 (wrapToTop) or the screen scrolls.
void nextLine(TerminalState& t, bool toColumn0);

void clearCell(TerminalState& t, int cell);
void clearCells(TerminalState& t, int first, int last);  // inclusive
void clearToEndOfLine(TerminalState& t);
void clearToEndOfScreen(TerminalState& t);

// Scroll: the 48 rows move up by one, the old row 0 becomes the last hidden
// row and row 23 is cleared.
void scrollScreen(TerminalState& t);
// The 48 rows rotate up or down by one through the scratch row.
void rollUp(TerminalState& t);
void rollDown(TerminalState& t);
// Insert an empty cell at the cursor (column 79 is lost) / delete the cursor
// cell (column 79 becomes empty).
void insertCell(TerminalState& t);
void deleteCell(TerminalState& t);

// Advances the cursor for one shown character and returns the cell that takes
// it: the last cell either wraps the cursor home or scrolls the screen.
int advanceForCharacter(TerminalState& t);
