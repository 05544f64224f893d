// The terminal screen: control codes in both ESC modes, ESC sequences,
// scrolling and rolling, transparent mode and the reset.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "devices/terminal/terminal_screen.h"
#include "case_names.h"
#include "devices/terminal/terminal_text.h"
#include "terminal_screen_fixture.h"
#include "test_support.h"

namespace {

// Every control code in both ESC modes, from a screen with text on rows 3..5.
struct ControlCase {
  int code;
  int escMode;
  int crNewline;
  int startRow, startCol;
  int wantRow, wantCol;
  const char* row3;  // nullptr: unchanged
  const char* row4;
  const char* row5;
};

std::string caseName(const ControlCase& c) { return "code_" + std::to_string(c.code) + "_esc_" + std::to_string(c.escMode) + "_cr_" + std::to_string(c.crNewline); }

constexpr const char* kRow3 = "ROW THREE";
constexpr const char* kRow4 = "ABCDEFGHIJKLMNOPQRSTUVWXYZ";
constexpr const char* kRow5 = "0123456789";

const ControlCase kControlCases[] = {
    // code esc crNl  start   want    row3  row4  row5
    {0, 0, 0, 4, 5, 4, 5, nullptr, nullptr, nullptr},
    {0, 1, 0, 4, 5, 4, 5, nullptr, nullptr, nullptr},
    {1, 0, 0, 4, 5, 4, 5, nullptr, nullptr, nullptr},
    {1, 1, 0, 4, 5, 4, 5, nullptr, nullptr, nullptr},
    {2, 0, 0, 4, 5, 4, 5, nullptr, nullptr, nullptr},
    {2, 1, 0, 4, 5, 4, 5, nullptr, nullptr, nullptr},
    {3, 0, 0, 4, 5, 4, 5, nullptr, nullptr, nullptr},
    {3, 1, 0, 4, 5, 4, 5, nullptr, nullptr, nullptr},
    {4, 0, 0, 4, 5, 4, 5, nullptr, nullptr, nullptr},
    {4, 1, 0, 4, 5, 4, 5, nullptr, nullptr, nullptr},
    {5, 0, 0, 4, 5, 4, 5, nullptr, nullptr, nullptr},
    {5, 1, 0, 4, 5, 4, 5, nullptr, nullptr, nullptr},
    {7, 0, 0, 4, 5, 4, 5, nullptr, nullptr, nullptr},
    {7, 1, 0, 4, 5, 4, 5, nullptr, nullptr, nullptr},
    // BS: home without ESC sequences, one left with them, stops at column 0.
    {8, 0, 0, 4, 5, 0, 0, nullptr, nullptr, nullptr},
    {8, 1, 0, 4, 5, 4, 4, nullptr, nullptr, nullptr},
    {8, 1, 0, 4, 0, 4, 0, nullptr, nullptr, nullptr},
    // HT: tab stops every 8 columns, then single steps, never past 79.
    {9, 0, 0, 4, 5, 4, 5, nullptr, nullptr, nullptr},
    {9, 1, 0, 4, 5, 4, 8, nullptr, nullptr, nullptr},
    {9, 1, 0, 4, 8, 4, 16, nullptr, nullptr, nullptr},
    {9, 1, 0, 4, 71, 4, 72, nullptr, nullptr, nullptr},
    {9, 1, 0, 4, 72, 4, 73, nullptr, nullptr, nullptr},
    {9, 1, 0, 4, 79, 4, 79, nullptr, nullptr, nullptr},
    // LF keeps the column unless CR and LF are combined.
    {10, 0, 0, 4, 5, 5, 5, nullptr, nullptr, nullptr},
    {10, 1, 0, 4, 5, 5, 5, nullptr, nullptr, nullptr},
    {10, 0, 1, 4, 5, 5, 0, nullptr, nullptr, nullptr},
    {10, 1, 1, 4, 5, 5, 0, nullptr, nullptr, nullptr},
    // VT: clear to end of line, or a line feed with ESC sequences.
    {11, 0, 0, 4, 5, 4, 5, nullptr, "ABCDE", nullptr},
    {11, 0, 0, 4, 79, 4, 79, nullptr, nullptr, nullptr},
    {11, 1, 0, 4, 5, 5, 5, nullptr, nullptr, nullptr},
    // FF: clear everything and home, or a line feed.
    {12, 0, 0, 4, 5, 0, 0, "", "", ""},
    {12, 1, 1, 4, 5, 5, 0, nullptr, nullptr, nullptr},
    // CR: column 0, or the next line too when CR and LF are combined.
    {13, 0, 0, 4, 5, 4, 0, nullptr, nullptr, nullptr},
    {13, 1, 0, 4, 5, 4, 0, nullptr, nullptr, nullptr},
    {13, 0, 1, 4, 5, 5, 0, nullptr, nullptr, nullptr},
    {13, 1, 1, 4, 5, 5, 0, nullptr, nullptr, nullptr},
    {16, 0, 0, 4, 5, 4, 5, nullptr, nullptr, nullptr},
    {16, 1, 0, 4, 5, 4, 5, nullptr, nullptr, nullptr},
    // DC2 rolls up: row 4 shows what row 5 held.
    {18, 0, 0, 4, 5, 4, 5, kRow4, kRow5, ""},
    {18, 1, 0, 4, 5, 4, 5, nullptr, nullptr, nullptr},
    // DC3 inserts an empty cell and moves right.
    {19, 0, 0, 4, 5, 4, 6, nullptr, "ABCDE FGHIJKLMNOPQRSTUVWXYZ", nullptr},
    {19, 0, 0, 4, 79, 4, 79, nullptr, nullptr, nullptr},
    {19, 1, 0, 4, 5, 4, 5, nullptr, nullptr, nullptr},
    // DC4 deletes the cursor cell.
    {20, 0, 0, 4, 5, 4, 5, nullptr, "ABCDEGHIJKLMNOPQRSTUVWXYZ", nullptr},
    {20, 0, 0, 4, 79, 4, 79, nullptr, nullptr, nullptr},
    {20, 1, 0, 4, 5, 4, 5, nullptr, nullptr, nullptr},
    {21, 0, 0, 4, 5, 5, 0, nullptr, nullptr, nullptr},
    {21, 1, 0, 4, 5, 4, 5, nullptr, nullptr, nullptr},
    // SYN rolls down: row 4 moves to row 5.
    {22, 0, 0, 4, 5, 4, 5, "", kRow3, kRow4},
    {22, 1, 0, 4, 5, 4, 5, nullptr, nullptr, nullptr},
    {24, 0, 0, 4, 5, 4, 5, nullptr, nullptr, nullptr},
    {24, 1, 0, 4, 5, 4, 5, nullptr, nullptr, nullptr},
    // EM: right, on to the next row, past the last cell home.
    {25, 0, 0, 4, 5, 4, 6, nullptr, nullptr, nullptr},
    {25, 0, 0, 4, 79, 5, 0, nullptr, nullptr, nullptr},
    {25, 0, 0, 23, 79, 0, 0, nullptr, nullptr, nullptr},
    {25, 1, 0, 4, 5, 4, 5, nullptr, nullptr, nullptr},
    // SUB: left, back to the previous row, from home to the last cell.
    {26, 0, 0, 4, 5, 4, 4, nullptr, nullptr, nullptr},
    {26, 0, 0, 4, 0, 3, 79, nullptr, nullptr, nullptr},
    {26, 0, 0, 0, 0, 23, 79, nullptr, nullptr, nullptr},
    {26, 1, 0, 4, 5, 4, 5, nullptr, nullptr, nullptr},
    {28, 0, 0, 4, 5, 3, 5, nullptr, nullptr, nullptr},
    {28, 0, 0, 0, 5, 0, 5, nullptr, nullptr, nullptr},
    {28, 1, 0, 4, 5, 4, 5, nullptr, nullptr, nullptr},
    {29, 0, 0, 4, 5, 5, 5, nullptr, nullptr, nullptr},
    {29, 0, 0, 23, 5, 23, 5, nullptr, nullptr, nullptr},
    {29, 1, 0, 4, 5, 4, 5, nullptr, nullptr, nullptr},
    // US clears to the end of the screen.
    {31, 0, 0, 4, 5, 4, 5, nullptr, "ABCDE", ""},
    {31, 1, 0, 4, 5, 4, 5, nullptr, nullptr, nullptr},
    // RS, ACK and DC1 while the machine is stopped: nothing on the screen.
    {30, 0, 0, 4, 5, 4, 5, nullptr, nullptr, nullptr},
    {30, 1, 0, 4, 5, 4, 5, nullptr, nullptr, nullptr},
    {6, 0, 0, 4, 5, 4, 5, nullptr, nullptr, nullptr},
    {6, 1, 0, 4, 5, 4, 5, nullptr, nullptr, nullptr},
    {17, 0, 0, 4, 5, 4, 5, nullptr, nullptr, nullptr},
    {17, 1, 0, 4, 5, 4, 5, nullptr, nullptr, nullptr},
    // SI, SO, ETB and ESC change modes only (checked below).
    {14, 0, 0, 4, 5, 4, 5, nullptr, nullptr, nullptr},
    {14, 1, 0, 4, 5, 4, 5, nullptr, nullptr, nullptr},
    {15, 0, 0, 4, 5, 4, 5, nullptr, nullptr, nullptr},
    {15, 1, 0, 4, 5, 4, 5, nullptr, nullptr, nullptr},
    {23, 0, 0, 4, 5, 4, 5, nullptr, nullptr, nullptr},
    {23, 1, 0, 4, 5, 4, 5, nullptr, nullptr, nullptr},
    {27, 0, 0, 4, 5, 4, 5, nullptr, nullptr, nullptr},
    {27, 1, 0, 4, 5, 4, 5, nullptr, nullptr, nullptr},
};

struct ControlCodes : Screen, ::testing::WithParamInterface<ControlCase> {};

TEST_P(ControlCodes, MoveCursorAndChangeCells) {
  const ControlCase& c = GetParam();
  at(3, 0);
  put(kRow3);
  at(4, 0);
  put(kRow4);
  at(5, 0);
  put(kRow5);
  at(c.startRow, c.startCol);
  t.escMode = c.escMode;
  t.crNewline = c.crNewline;
  putTerminalChar(m, c.code);
  expectCursor(c.wantRow, c.wantCol);
  EXPECT_EQ(row(3), c.row3 ? c.row3 : kRow3);
  EXPECT_EQ(row(4), c.row4 ? c.row4 : kRow4);
  EXPECT_EQ(row(5), c.row5 ? c.row5 : kRow5);
  EXPECT_EQ(t.transmitMode, 0);
  EXPECT_EQ(t.escState, c.code == 27 && c.escMode == 1 ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(Terminal, ControlCodes, ::testing::ValuesIn(kControlCases), CaseName());

TEST_F(Screen, TheControlTableCoversEveryCodeInBothModes) {
  for (int code = 0; code < 32; ++code)
    for (int esc = 0; esc < 2; ++esc) {
      bool found = false;
      for (const auto& c : kControlCases) found |= c.code == code && c.escMode == esc;
      EXPECT_TRUE(found) << "code " << code << " escMode " << esc;
    }
}

TEST_F(Screen, ModeCodes) {
  for (int esc = 0; esc < 2; ++esc) {
    t.escMode = esc;
    putTerminalChar(m, 15);
    EXPECT_EQ(t.altCharset, 0);
    putTerminalChar(m, 14);
    EXPECT_EQ(t.altCharset, 1);
  }
  t.escMode = 0;
  putTerminalChar(m, 23);
  EXPECT_EQ(t.escMode, 1);
  putTerminalChar(m, 27);
  EXPECT_EQ(t.escState, 1);
  putTerminalChar(m, 27);
  EXPECT_EQ(t.escState, 0);
  putTerminalChar(m, 27);
  putTerminalChar(m, 10);  // any control code ends the sequence
  EXPECT_EQ(t.escState, 0);
}

TEST_F(Screen, PrintableCodesKeepTheirCharacterSet) {
  put("A");
  EXPECT_EQ(t.screenCodes[0], 65);
  EXPECT_EQ(t.screenGlyphs[0], terminalGlyph(65, true));
  EXPECT_EQ(t.screenGlyphs[0], 16 * (33 % 16) + 33 / 16 + 8);
  put("\x0f" "A");
  EXPECT_EQ(t.screenCodes[1], -65);
  EXPECT_EQ(t.screenGlyphs[1], 16 * 1 + 2);
  expectCursor(0, 2);
}

TEST_F(Screen, CodesAbove127LoseTheTopBit) {
  putTerminalChar(m, 128 + 'A');
  EXPECT_EQ(t.termChar, 'A');
  EXPECT_EQ(row(0), "A");
  putTerminalChar(m, 128 + 10);  // LF
  expectCursor(1, 0);
}

TEST_F(Screen, RowTextShowsTheAlternateSetAsCyrillic) {
  put("abc");  // alternate set: Cyrillic capitals
  put("\x0f" "abc" "\x0e" "~");
  EXPECT_EQ(row(0), "АБЦabcЧ");
}

struct EscCase {
  const char* seq;
  int startRow, startCol;
  int wantRow, wantCol;
  const char* row4;
};

std::string caseName(const EscCase& c) { return std::string(c.seq); }

const EscCase kEscCases[] = {
    {"\x1bY%*", 4, 5, 5, 10, nullptr},   // row 5 column 10
    {"\x1bY7o", 4, 5, 23, 79, nullptr},  // the last cell
    {"\x1bY8 ", 4, 5, 4, 5, nullptr},    // row 24: ignored
    {"\x1bY p", 4, 5, 4, 5, nullptr},    // column 80: ignored
    {"\x1bY\x1f", 4, 5, 4, 5, nullptr},  // a control code ends the sequence
    {"\x1b" "D", 4, 5, 4, 4, nullptr},
    {"\x1b" "D", 4, 0, 4, 0, nullptr},
    {"\x1b" "C", 4, 5, 4, 6, nullptr},
    {"\x1b" "C", 4, 79, 4, 79, nullptr},
    {"\x1b" "H", 4, 5, 0, 0, nullptr},
    {"\x1b" "J", 4, 5, 4, 5, "ABCDE"},
    {"\x1b" "K", 4, 5, 4, 5, "ABCDE"},
    {"\x1b" "A", 4, 5, 3, 5, nullptr},
    {"\x1b" "A", 0, 5, 0, 5, nullptr},
    {"\x1b" "B", 4, 5, 5, 5, nullptr},
    {"\x1b" "B", 23, 5, 23, 5, nullptr},
    {"\x1b" "I", 4, 5, 3, 5, nullptr},
    {"\x1b" "Z", 4, 5, 4, 5, nullptr},  // unknown letters are dropped
};

struct EscSequences : Screen, ::testing::WithParamInterface<EscCase> {};

TEST_P(EscSequences, MoveAndClear) {
  const EscCase& c = GetParam();
  at(4, 0);
  put(kRow4);
  at(c.startRow, c.startCol);
  put(c.seq);
  expectCursor(c.wantRow, c.wantCol);
  EXPECT_EQ(row(4), c.row4 ? c.row4 : kRow4);
  EXPECT_EQ(t.escState, 0);
}

INSTANTIATE_TEST_SUITE_P(Terminal, EscSequences, ::testing::ValuesIn(kEscCases), CaseName());

TEST_F(Screen, EscIAtTheTopRollsDown) {
  put("TOP");
  put("\x1b" "I");
  EXPECT_EQ(row(0), "");
  EXPECT_EQ(row(1), "TOP");
  expectCursor(0, 3);
}

TEST_F(Screen, EscEAndEscWithoutSequences) {
  put("\x1b" "E");
  EXPECT_EQ(t.escMode, 0);
  put("\x1b" "D");  // ESC is ignored, D is shown
  EXPECT_EQ(row(0), "D");
}

TEST_F(Screen, LastCellScrollsAndRollDownBringsTheLineBack) {
  put("FIRST");
  at(23, 0);
  put("LAST");
  at(23, 79);
  put("X");
  EXPECT_EQ(row(0), "");
  EXPECT_EQ(row(22).size(), 80u);
  EXPECT_EQ(row(22).substr(0, 4), "LAST");
  EXPECT_EQ(row(22).back(), 'X');
  EXPECT_EQ(row(23), "");
  expectCursor(23, 0);
  EXPECT_EQ(t.screenCodes[47 * 80], 'F');  // the hidden page keeps the line
  t.escMode = 0;
  putTerminalChar(m, 22);  // SYN
  EXPECT_EQ(row(0), "FIRST");
  EXPECT_EQ(row(23).substr(0, 4), "LAST");
}

TEST_F(Screen, LastCellWithWrapToTopGoesHome) {
  put("FIRST");
  t.wrapToTop = 1;
  at(23, 79);
  put("X");
  EXPECT_EQ(row(0), "FIRST");
  EXPECT_EQ(row(23), std::string(79, ' ') + "X");
  expectCursor(0, 0);
}

TEST_F(Screen, LineFeedOnTheLastRow) {
  put("FIRST");
  at(23, 7);
  putTerminalChar(m, 10);
  EXPECT_EQ(row(0), "");
  expectCursor(23, 0);  // CR and LF combined by default
  t.wrapToTop = 1;
  t.crNewline = 0;
  at(23, 7);
  putTerminalChar(m, 10);
  expectCursor(0, 7);
}

TEST_F(Screen, RollUpAndDownRotateAllFortyEightRows) {
  put("ROW0");
  t.escMode = 0;
  putTerminalChar(m, 18);  // DC2
  EXPECT_EQ(row(0), "");
  EXPECT_EQ(t.screenCodes[47 * 80], 'R');
  putTerminalChar(m, 22);  // SYN
  EXPECT_EQ(row(0), "ROW0");
}

TEST_F(Screen, TransparentModeShowsControlCodesAsBlinkingLetters) {
  setTransparent(m, true);
  put("A\n\x1b");
  expectCursor(0, 3);
  EXPECT_EQ(t.screenGlyphs[1], 0);
  EXPECT_EQ(t.screenCodes[1], 10);
  EXPECT_EQ(t.blinkGlyphs[1], terminalGlyph('J', false));
  EXPECT_EQ(t.blinkGlyphs[2], terminalGlyph('[', false));
  EXPECT_EQ(t.blinkGlyphs[0], t.screenGlyphs[0]);
  EXPECT_EQ(t.escState, 0);
  EXPECT_EQ(row(0), "A");
}

TEST_F(Screen, SwitchingTransparentOnRebuildsTheBlinkGlyphs) {
  setTransparent(m, true);
  put("\x01" "B");
  setTransparent(m, false);
  for (int& g : t.blinkGlyphs) g = 0;
  setTransparent(m, true);
  EXPECT_EQ(t.blinkGlyphs[0], terminalGlyph('A', false));
  EXPECT_EQ(t.blinkGlyphs[1], terminalGlyph('B', true));
  EXPECT_EQ(t.blinkGlyphs[2], 0);  // empty cells stay empty
}

TEST_F(Screen, ResetFollowsTheStateRegister) {
  put("TEXT");
  t.wrapToTop = 1;
  t.altCharset = 0;
  resetTerminal(m);
  EXPECT_EQ(row(0), "");
  expectCursor(0, 0);
  EXPECT_EQ(t.escMode, 1);
  EXPECT_EQ(t.crNewline, 1);
  EXPECT_EQ(t.altCharset, 1);
  EXPECT_EQ(t.wrapToTop, 0);
  m.stateTetradB = 7;
  resetTerminal(m);
  EXPECT_EQ(t.escMode, 0);
  EXPECT_EQ(t.crNewline, 0);
}

}  // namespace
