#pragma once
// The 15IE terminal: screen, keyboard buffer and line state.

// Screen geometry: rows 0..23 are shown, rows 24..47 are the hidden page and
// row 48 is the scratch row used while rolling.
constexpr int kTermCols = 80;
constexpr int kTermRows = 24;
constexpr int kTermLastCell = kTermRows * kTermCols - 1;  // 1919, row 23 column 79
constexpr int kTermScratchRow = 48;
constexpr int kTermUsedCells = (kTermScratchRow + 1) * kTermCols;  // 3920
constexpr int kTermCells = 4096;

struct TerminalState {
  // Screen memory, cell = row * 80 + column.
  int screenGlyphs[kTermCells] = {};  // font glyph, 0 = empty
  int screenCodes[kTermCells] = {};   // +c alternate set, -c first set, 32 empty
  int blinkGlyphs[kTermCells] = {};   // negative blink phase in transparent mode

  int cursorCol = 0;
  int cursorRow = 0;
  int cursorPos = 0;
  int writePos = -1;  // cell of the last printable character

  int termChar = 32;  // code being interpreted; also the last key code
  int escState = 0;   // 0 none, 1 after ESC, 2 after ESC Y, 3 row received
  int escRow = 0;

  // Modes (0/1).
  int escMode = 1;
  int altCharset = 1;
  int crNewline = 1;
  int wrapToTop = 0;
  int transparentMode = 0;
  int setupSwitch38 = 0;  // set-up switch shown at status position 38
  int setupSwitch56 = 0;  // set-up switch shown at status position 56
  int lineEndSwitch = 0;  // status position 67: 0 sends LF CR at each row end

  // Transmission of the screen back through the key buffer.
  int transmitMode = 0;  // 0 none, 1 page, 2 line
  int transmitHeld = 0;
  int transmitPos = 0;
  int transmitEnd = 0;
  int transmitColumn = 0;
  int transmitIdle = 0;
  int transmitSign = 1;  // character set of the last sent cell (+1 alternate)

  // Keyboard.
  int keyBuffer = -1;  // one code, -1 when empty
  int keyReady = 0;
  int onLine = 0;
  int localEcho = 1;
  int controlLock = 0;
  int shiftToggle = 0;
  int functionKeyDown = 0;
  int setupMode = 0;
  int setupField = 1;  // 1 wrapToTop, 2 escMode, 3 crNewline, 4 lineEndSwitch
  bool keyHeld[256] = {};
};
