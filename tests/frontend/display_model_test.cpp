// The display model: status and FPS lines, the tiles and lamps of the
// keyboard picture, the Machine view's glyphs, blinking and the frame steps.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "core/indicator.h"
#include "case_names.h"
#include "test_support.h"
#include "frontend/front_end.h"
#include "frontend/display_model.h"

namespace {

// Fixture for the display model tests. A test sets fields of the machine t.m or of the fake host,
// calls compute(), then looks at the draw steps left in frame. The same frame is filled again by
// each compute(), so pointers from steps(), tiles() and at() must be fetched anew afterwards.
struct DisplayModelTest : ::testing::Test {
  TestMachine t;
  Frame frame;

  Frame& compute() {
    computeFrame(t.m, frame);
    return frame;
  }
  // Keeps the drawing order and returns pointers into frame.steps, not copies.
  std::vector<const DrawStep*> steps(DrawStep::Kind kind) const {
    std::vector<const DrawStep*> out;
    for (const DrawStep& s : frame.steps)
      if (s.kind == kind) out.push_back(&s);
    return out;
  }
  // With no tile step, at(0) throws and the test fails there instead of reading a missing element.
  const DrawStep& tiles() const {
    auto v = steps(DrawStep::Kind::Tiles);
    EXPECT_EQ(v.size(), 1u);
    return *v.at(0);
  }
  // The glyph step drawn at (x, y), or nullptr.
  const DrawStep* at(float x, float y) const {
    // Comparing floats exactly works here because the positions asked for are small whole numbers,
    // which a float holds exactly.
    for (const DrawStep& s : frame.steps)
      if (s.kind == DrawStep::Kind::Glyphs && s.x == x && s.y == y) return &s;
    return nullptr;
  }
  // Copies just the first count entries, since the step's glyph array may be longer than what is
  // drawn. A missing step gives an empty vector, so a comparison with expected glyphs fails
  // cleanly.
  std::vector<int> glyphsAt(float x, float y) const {
    const DrawStep* s = at(x, y);
    if (!s) return {};
    return std::vector<int>(s->glyphs.begin(), s->glyphs.begin() + s->count);
  }
  // Two digits each for hours, minutes and seconds; columns 74 and 77 between them are blank and
  // are left out.
  std::vector<int> clockDigits() const {
    const int* l = t.m.display.statusLine;
    return {l[72], l[73], l[75], l[76], l[78], l[79]};
  }
  static std::vector<int> digits(std::initializer_list<int> d) {
    std::vector<int> v;
    for (int x : d) v.push_back(fontDigit(x));
    return v;
  }
};

// Sixteen places make one indicator line: the sign, twelve digits and three places for the
// exponent.
const std::vector<int> kBlankLine16(16, kGlyphBlank);

// Nothing is computed first, so this checks the contents the lines have from start-up, before a
// frame touches them.
TEST_F(DisplayModelTest, StatusAndFpsLinesStartAsTheTerminalShowsThem) {
  const int* l = t.m.display.statusLine;
  for (int i : {0, 10, 26, 28, 30, 32, 34, 35, 37, 44, 53, 62, 71, 74, 77}) EXPECT_EQ(l[i], kFontBlank) << i;
  EXPECT_EQ(l[27], 145);
  EXPECT_EQ(l[29], 97);
  EXPECT_EQ(l[31], 1);
  EXPECT_EQ(l[33], 1);
  for (int i : {36, 38, 40, 42, 45, 47, 49, 51, 54, 56, 58, 60, 63, 65, 67, 69, 72, 73, 75, 76, 78, 79})
    EXPECT_EQ(l[i], 1) << i;
  const std::vector<int> fps(t.m.display.fpsLine, t.m.display.fpsLine + 8);
  EXPECT_EQ(fps, (std::vector<int>{98, 3, 51, 161, 7, 1, 1, 1}));
}

TEST_F(DisplayModelTest, ClockCountsHoursMinutesSecondsAndStartsAgainAfter99h59m59s) {
  t.m.display.clockBase = t.host.now;
  // 12:34:56 is 45296 seconds. The extra 999 ms must be cut, not rounded, or the clock would show
  // 57 seconds.
  t.host.now += 1000 * (3600 * 12 + 60 * 34 + 56) + 999;
  compute();
  EXPECT_EQ(clockDigits(), digits({1, 2, 3, 4, 5, 6}));

  t.m.display.clockBase = t.host.now;
  t.host.now += 1000u * (99u * 3600 + 59 * 60 + 59);
  compute();
  EXPECT_EQ(clockDigits(), digits({9, 9, 5, 9, 5, 9}));
  // 99:59:59 is 359999 seconds; one more makes 360000, exactly 100 hours, which two hour digits
  // cannot show, so the clock returns to zero.
  t.host.now += 1000;
  compute();
  EXPECT_EQ(clockDigits(), digits({0, 0, 0, 0, 0, 0}));
  // Counting goes on from the wrap without the test setting clockBase again.
  t.host.now += 7000;
  compute();
  EXPECT_EQ(clockDigits(), digits({0, 0, 0, 0, 0, 7}));
}

// A switch that is on shows glyph 17 in its column, one that is off shows glyph 1.
TEST_F(DisplayModelTest, StatusLineShowsTheTerminalSwitches) {
  TerminalState& term = t.m.terminal;
  term.wrapToTop = 1;
  term.setupSwitch38 = 0;
  term.escMode = 1;
  term.crNewline = 0;  // the terminal reset turns it on
  term.lineEndSwitch = 1;
  compute();
  const int* l = t.m.display.statusLine;
  EXPECT_EQ(l[36], 17);
  EXPECT_EQ(l[38], 1);
  EXPECT_EQ(l[49], 17);
  EXPECT_EQ(l[56], 1);
  EXPECT_EQ(l[58], 1);
  EXPECT_EQ(l[67], 17);
  // The two switches change in opposite directions, which ties column 58 to crNewline and column
  // 36 to wrapToTop.
  term.crNewline = 1;
  term.wrapToTop = 0;
  compute();
  EXPECT_EQ(l[58], 17);
  EXPECT_EQ(l[36], 1);
}

TEST_F(DisplayModelTest, FpsLineShowsTheFramesOfTheLastSecond) {
  t.m.display.fpsTimer = t.host.now;
  for (int i = 0; i < 42; ++i) {
    t.host.now += 20;
    compute();
  }
  // 42 frames over 840 ms: no count yet.
  EXPECT_EQ(t.m.display.fpsLine[7], fontDigit(0));
  // 81 more frames of 1 ms bring the total to 123 frames over 921 ms, still inside the first
  // second.
  for (int i = 0; i < 123 - 42; ++i) {
    t.host.now += 1;
    compute();
  }
  // This frame comes at 1021 ms and closes the interval. It is counted too, 42 + 81 + 1 = 124, and
  // the count is not scaled down to exactly 1000 ms.
  t.host.now += 100;
  compute();
  EXPECT_EQ(t.m.display.fps, 124);
  EXPECT_EQ(std::vector<int>(t.m.display.fpsLine + 5, t.m.display.fpsLine + 8), digits({1, 2, 4}));
}

// Inputs and the picture slot expected in the third tile.
struct CassetteCase {
  int open, moving, slot;
};

// The name holds only letters, digits and underscores, as gtest requires. The slot is left out
// because open and moving already tell the cases apart.
std::string caseName(const CassetteCase& c) { return "open_" + std::to_string(c.open) + "_moving_" + std::to_string(c.moving); }
// WithParamInterface is used instead of TestWithParam because DisplayModelTest already derives
// from Test, and a second Test base would make the fixture ambiguous.
class CassetteTile : public DisplayModelTest, public ::testing::WithParamInterface<CassetteCase> {};

TEST_P(CassetteTile, TopRightTileFollowsTheCassette) {
  t.m.display.viewMode = kViewMachine;
  t.m.tape.openedFileIn = GetParam().open;
  t.m.display.tapeMoving = GetParam().moving;
  compute();
  EXPECT_EQ(frame.view, FrameView::Machine);
  const DrawStep& s = tiles();
  EXPECT_EQ(s.tiles, (std::array<int, 6>{2, 3, GetParam().slot, 5, 6, 7}));
  EXPECT_EQ(s.x, 40);
  EXPECT_EQ(s.y, 40);
}

// With no file open the tile stays at 4 even if the tape is said to move; movement matters only
// with a file open, 8 at rest and 9 moving.
INSTANTIATE_TEST_SUITE_P(States, CassetteTile,
                         ::testing::Values(CassetteCase{0, 0, 4}, CassetteCase{0, 1, 4}, CassetteCase{1, 0, 8},
                                           CassetteCase{1, 1, 9}), CaseName());

struct KeyboardCase {
  int onLine, localEcho, transparent, slot;
};

std::string caseName(const KeyboardCase& c) { return "on_line_" + std::to_string(c.onLine) + "_echo_" + std::to_string(c.localEcho) + "_transparent_" + std::to_string(c.transparent); }
class KeyboardTile : public DisplayModelTest, public ::testing::WithParamInterface<KeyboardCase> {};

TEST_P(KeyboardTile, BottomRightTileFollowsLineEchoAndTransparentMode) {
  // The keyboard picture has no view mode of its own: it is the Display view with keyboardShown
  // set.
  t.m.display.viewMode = kViewDisplay;
  t.m.display.keyboardShown = 1;
  t.m.terminal.onLine = GetParam().onLine;
  t.m.terminal.localEcho = GetParam().localEcho;
  t.m.terminal.transparentMode = GetParam().transparent;
  compute();
  EXPECT_EQ(frame.view, FrameView::Keyboard);
  EXPECT_EQ(tiles().tiles[5], GetParam().slot);
}

INSTANTIATE_TEST_SUITE_P(States, KeyboardTile,
                         ::testing::Values(KeyboardCase{0, 0, 0, 15}, KeyboardCase{0, 1, 0, 15},
                                           KeyboardCase{0, 1, 1, 20}, KeyboardCase{1, 0, 0, 16},
                                           KeyboardCase{1, 0, 1, 22}, KeyboardCase{1, 1, 0, 18},
                                           KeyboardCase{1, 1, 1, 21}), CaseName());

// The first frame gives the base slots 10 to 15. The printer and caps lock then replace the third
// and fourth tiles with 17 and 19. The test sets caps lock on the host side alone, yet
// terminal.controlLock must agree with it after the frame.
TEST_F(DisplayModelTest, KeyboardTilesFollowPrinterAndCapsLock) {
  t.m.display.viewMode = kViewDisplay;
  t.m.display.keyboardShown = 1;
  compute();
  EXPECT_EQ(tiles().tiles, (std::array<int, 6>{10, 11, 12, 13, 14, 15}));
  t.m.printer.printerOn = 1;
  t.host.capsLock = true;
  compute();
  EXPECT_EQ(tiles().tiles, (std::array<int, 6>{10, 11, 17, 19, 14, 15}));
  EXPECT_EQ(t.m.terminal.controlLock, 1);
}

// Each lamp is found by its position, and comparing with a one-element vector also checks that its
// step draws a single glyph.
TEST_F(DisplayModelTest, KeyboardLampsShowTheTerminalModes) {
  t.m.display.viewMode = kViewDisplay;
  t.m.display.keyboardShown = 1;
  t.m.terminal.altCharset = 0;  // the terminal reset selects the alternate set
  compute();
  // Off line, first character set, no shift lock, not transparent, not sending.
  EXPECT_EQ(glyphsAt(130, 238), std::vector<int>{60});
  EXPECT_EQ(glyphsAt(206, 238), std::vector<int>{61});
  EXPECT_EQ(glyphsAt(362, 236), std::vector<int>{63});
  EXPECT_EQ(glyphsAt(440, 236), std::vector<int>{63});
  EXPECT_EQ(glyphsAt(520, 236), std::vector<int>{62});
  EXPECT_EQ(glyphsAt(686, 236), std::vector<int>{59});

  TerminalState& term = t.m.terminal;
  // All the modes change together, so each of the six lamps must show a different glyph from
  // before. The lamps at x 130 and 206 swap theirs, as they stand for the two character sets.
  term.altCharset = 1;
  term.shiftToggle = 1;
  term.onLine = 1;
  term.localEcho = 0;
  term.transparentMode = 1;
  term.transmitMode = 1;
  compute();
  EXPECT_EQ(glyphsAt(130, 238), std::vector<int>{61});
  EXPECT_EQ(glyphsAt(206, 238), std::vector<int>{60});
  EXPECT_EQ(glyphsAt(362, 236), std::vector<int>{62});
  EXPECT_EQ(glyphsAt(440, 236), std::vector<int>{62});
  EXPECT_EQ(glyphsAt(520, 236), std::vector<int>{63});
  EXPECT_EQ(glyphsAt(686, 236), std::vector<int>{58});
  // Only the echo changes while the line stays on, so the lamp at x 362 shows 62 just for on line
  // without local echo.
  term.localEcho = 1;
  compute();
  EXPECT_EQ(glyphsAt(362, 236), std::vector<int>{63});
}

// Closing the picture costs one empty frame: the first compute() clears keyboardShown and draws
// nothing, and the next one already gives the Display view.
TEST_F(DisplayModelTest, SetUpModeClosesTheKeyboardPictureAndDrawsNothing) {
  t.m.display.viewMode = kViewDisplay;
  t.m.display.keyboardShown = 1;
  t.m.terminal.setupMode = 1;
  compute();
  EXPECT_EQ(frame.view, FrameView::None);
  EXPECT_TRUE(frame.steps.empty());
  EXPECT_EQ(t.m.display.keyboardShown, 0);
  compute();
  EXPECT_EQ(frame.view, FrameView::Display);
}

TEST_F(DisplayModelTest, MachineViewDrawsTheElevenSingleGlyphsInOrder) {
  t.m.display.viewMode = kViewMachine;
  t.m.tapeLamp = 40;
  t.m.waitLamp = 40;
  // One element of each array gets a value unlike its neighbours, 44 among 43s and 54 among 55s,
  // so a glyph drawn at the wrong place or from the wrong index shows up below.
  t.m.display.switchGlyph[2] = 44;
  t.m.display.keyGlyph[0] = 55;
  t.m.display.keyGlyph[1] = 54;
  compute();
  auto g = steps(DrawStep::Kind::Glyphs);
  // Eleven single glyphs and two indicator lines. The assertion stops the test before g[12] could
  // be read past the end.
  ASSERT_EQ(g.size(), 13u);
  const int x[11] = {145, 145, 145, 75, 110, 145, 180, 63, 56, 49, 42};
  const int y[11] = {95, 135, 175, 276, 276, 276, 276, 366, 406, 446, 486};
  const int glyph[11] = {40, 41, 40, 43, 43, 44, 43, 55, 54, 55, 55};
  for (int i = 0; i < 11; ++i) {
    EXPECT_EQ(g[i]->set, GlyphSet::Panel);
    EXPECT_EQ(g[i]->count, 1);
    EXPECT_EQ(g[i]->x, x[i]) << i;
    EXPECT_EQ(g[i]->y, y[i]) << i;
    EXPECT_EQ(g[i]->glyphs[0], glyph[i]) << i;
  }
  EXPECT_EQ(g[11]->x, 220);
  EXPECT_EQ(g[11]->y, 91);
  EXPECT_EQ(g[12]->y, 177);
  EXPECT_EQ(g[11]->count, 16);
  // After start-up both lines show a row of twelve zeros behind the sign.
  std::vector<int> zeros = {22, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 23, 23, 23};
  EXPECT_EQ(glyphsAt(220, 91), zeros);
  EXPECT_EQ(glyphsAt(220, 177), zeros);
}

// The visible case has to come first: blanking overwrites the stored lines, so the zero looked for
// here would be gone afterwards.
TEST_F(DisplayModelTest, IndicatorLinesAreDarkWhileRunningUnlessKeptVisible) {
  t.m.display.viewMode = kViewMachine;
  t.m.machineRunning = 1;
  t.m.programMode = 1;
  t.m.showWhileRunning = 1;
  compute();
  EXPECT_EQ(glyphsAt(220, 177)[1], 0);
  t.m.showWhileRunning = 0;
  compute();
  EXPECT_EQ(glyphsAt(220, 91), kBlankLine16);
  EXPECT_EQ(glyphsAt(220, 177), kBlankLine16);
  // The blanking is written into the lines themselves.
  EXPECT_EQ(t.m.display.indicatorLine2[1], kGlyphBlank);
}

TEST_F(DisplayModelTest, LineTwoBlinksWithTheOverflowLampWhileStopped) {
  t.m.display.viewMode = kViewMachine;
  t.m.overflowLamp = 40;
  std::vector<std::vector<int>> seen;
  for (int i = 0; i < 6; ++i) {
    // 201 ms is just over the 200 ms blink period, so each frame flips the phase once.
    t.host.now += 201;
    compute();
    seen.push_back(glyphsAt(220, 177));
    EXPECT_NE(glyphsAt(220, 91), kBlankLine16);
  }
  // Six flips give three dark frames whichever phase comes first, so the test does not depend on
  // the starting phase. Neighbouring frames must differ, which means the digits return after each
  // dark one.
  int blanks = std::count(seen.begin(), seen.end(), kBlankLine16);
  EXPECT_EQ(blanks, 3);
  for (size_t i = 1; i < seen.size(); ++i) EXPECT_NE(seen[i], seen[i - 1]) << i;

  // Not while a program runs, and not with the lamp dark.
  for (auto [lamp, running] : {std::pair{41, 0}, std::pair{40, 1}}) {
    t.m.overflowLamp = lamp;
    t.m.machineRunning = running;
    t.m.programMode = running;
    // Without this, the running case would blank the line for the other reason, the darkening of a
    // running machine, and the blink could not be judged.
    t.m.showWhileRunning = 1;
    for (int i = 0; i < 4; ++i) {
      t.host.now += 201;
      compute();
      EXPECT_NE(glyphsAt(220, 177), kBlankLine16);
    }
  }
}

// Text is drawn twice, at x 20 and 21 in two colours: two steps for the status line, one for the
// cursor, and 2 * 24 for the rows, 51 in all.
TEST_F(DisplayModelTest, DisplayViewDrawsStatusCursorAndTwentyFourRowsTwice) {
  t.m.display.viewMode = kViewDisplay;
  t.m.terminal.cursorCol = 5;
  t.m.terminal.cursorRow = 3;
  t.m.terminal.screenGlyphs[80 * 2 + 7] = 33;
  compute();
  EXPECT_EQ(frame.view, FrameView::Display);
  auto g = steps(DrawStep::Kind::Glyphs);
  ASSERT_EQ(g.size(), 2u + 1u + 48u);
  EXPECT_EQ(g[0]->x, 20);
  EXPECT_EQ(g[1]->x, 21);
  EXPECT_EQ(g[0]->colour, (Colour{0.4f, 1, 0.4f}));
  EXPECT_EQ(g[1]->colour, (Colour{0, 1, 0}));
  EXPECT_EQ(g[0]->count, 80);
  // Columns are 10 wide from x 20 and rows 24 high from y 34: column 5 gives 20 + 50 = 70, row 3
  // gives 34 + 72 = 106.
  EXPECT_EQ(g[2]->x, 70);
  EXPECT_EQ(g[2]->y, 106);
  EXPECT_EQ(g[2]->colour, (Colour{0.1f, 1, 0.1f}));
  const DrawStep* row2 = at(20, 34 + 48);
  ASSERT_NE(row2, nullptr);
  EXPECT_EQ(row2->glyphs[7], 33);
  ASSERT_NE(at(21, 34 + 48), nullptr);
  ASSERT_NE(at(21, 34 + 23 * 24), nullptr);
  for (const DrawStep* s : g) EXPECT_TRUE(s->blend);
}

TEST_F(DisplayModelTest, CursorAlternatesItsShapesAndSitsOnTheFieldInSetUp) {
  t.m.display.viewMode = kViewDisplay;
  std::vector<int> shapes;
  for (int i = 0; i < 4; ++i) {
    t.host.now += 201;
    compute();
    shapes.push_back(steps(DrawStep::Kind::Glyphs)[2]->glyphs[0]);
  }
  // Sorting removes the starting phase from the result: four flips show each shape twice.
  std::sort(shapes.begin(), shapes.end());
  EXPECT_EQ(shapes, (std::vector<int>{254, 254, 255, 255}));

  t.m.display.cursorAlternates = 0;
  // Two frames cover both blink phases, so a cursor that still alternated would show 255 once.
  for (int i = 0; i < 2; ++i) {
    t.host.now += 201;
    compute();
    EXPECT_EQ(steps(DrawStep::Kind::Glyphs)[2]->glyphs[0], 254);
  }

  // In set-up the cursor leaves its text position for that of the chosen field, at y 10, above the
  // first text row at 34.
  t.m.terminal.setupMode = 1;
  t.m.terminal.setupField = 3;
  compute();
  EXPECT_EQ(steps(DrawStep::Kind::Glyphs)[2]->x, 590);
  EXPECT_EQ(steps(DrawStep::Kind::Glyphs)[2]->y, 10);
}

TEST_F(DisplayModelTest, TransparentModeBlinksControlCodes) {
  t.m.display.viewMode = kViewDisplay;
  t.m.terminal.transparentMode = 1;
  // Index 80 is row 1, column 0, drawn at y 34 + 24 = 58. The two arrays hold different glyphs for
  // this cell, so each blink phase can be recognised.
  t.m.terminal.screenGlyphs[80] = 50;
  t.m.terminal.blinkGlyphs[80] = 0;
  std::vector<int> seen;
  for (int i = 0; i < 4; ++i) {
    t.host.now += 201;
    compute();
    seen.push_back(glyphsAt(20, 58).at(0));
  }
  std::sort(seen.begin(), seen.end());
  EXPECT_EQ(seen, (std::vector<int>{0, 0, 50, 50}));
}

TEST_F(DisplayModelTest, FpsLineIsDrawnInEveryViewWhenSwitchedOn) {
  // Position alone could match other text, so the step is also told by its length of 8, its grey
  // colour and its first glyph, 98, the start of the FPS line.
  auto fpsSteps = [&] {
    int n = 0;
    for (const DrawStep& s : frame.steps)
      if (s.kind == DrawStep::Kind::Glyphs && s.count == 8 && s.y == 10 && (s.x == 20 || s.x == 21) &&
          s.colour == Colour{0.9f, 0.9f, 0.9f} && s.glyphs[0] == 98)
        ++n;
    return n;
  };
  for (auto [view, kb] : {std::pair{kViewDisplay, 0}, std::pair{kViewDisplay, 1}, std::pair{kViewMachine, 0}}) {
    t.m.display.viewMode = view;
    t.m.display.keyboardShown = kb;
    t.m.display.showFps = 0;
    compute();
    EXPECT_EQ(fpsSteps(), 0);
    t.m.display.showFps = 1;
    compute();
    EXPECT_EQ(fpsSteps(), 2) << view << kb;
  }
}

// The limit is strict: 200 ms after the last flip nothing happens, 201 ms flips. A flip negates
// blinkPhase, so the phase must not be zero. The last call, at the same time, returns false
// because the flip has restarted the timer.
TEST_F(DisplayModelTest, BlinkTickFlipsAfterMoreThan200Ms) {
  const int phase = t.m.display.blinkPhase;
  t.m.display.blinkTimer = t.host.now;
  t.host.now += 200;
  EXPECT_FALSE(blinkTick(t.m));
  EXPECT_EQ(t.m.display.blinkPhase, phase);
  t.host.now += 1;
  EXPECT_TRUE(blinkTick(t.m));
  EXPECT_EQ(t.m.display.blinkPhase, -phase);
  EXPECT_FALSE(blinkTick(t.m));
}

}  // namespace
