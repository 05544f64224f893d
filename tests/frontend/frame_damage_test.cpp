// Which part of the picture a new frame changes, and the window pixels of it.
#include "frontend/front_end.h"
#include "frontend/frame_damage.h"

#include <gtest/gtest.h>

#include "core/indicator.h"
#include "test_support.h"

namespace {

DrawStep glyphStep(GlyphSet set, float x, float y, std::initializer_list<int> glyphs) {
  DrawStep s;
  s.kind = DrawStep::Kind::Glyphs;
  s.set = set;
  s.x = x;
  s.y = y;
  s.count = static_cast<int>(glyphs.size());
  std::copy(glyphs.begin(), glyphs.end(), s.glyphs.begin());
  return s;
}

DrawStep tileStep(int firstSlot) {
  DrawStep s;
  s.kind = DrawStep::Kind::Tiles;
  s.tiles = {firstSlot, 3, 4, 5, 6, 7};
  return s;
}

Frame panelFrame() {
  Frame f;
  f.view = FrameView::Machine;
  f.steps = {tileStep(2), glyphStep(GlyphSet::Panel, 100, 50, {1, 2, 3}),
             glyphStep(GlyphSet::Panel, 300, 400, {4})};
  return f;
}

TEST(StepArea, CoversEveryGlyphQuadOfTheStep) {
  // Panel glyphs: 32 x 32, 18 apart; font glyphs: 16 wide, 24 down (the
  // cursor shapes), 10 apart.
  EXPECT_EQ(stepArea(glyphStep(GlyphSet::Panel, 100, 50, {1, 2, 3})), (Area{100, 50, 100 + 36 + 32, 82}));
  EXPECT_EQ(stepArea(glyphStep(GlyphSet::Font, 20, 34, {65})), (Area{20, 34, 36, 58}));
  EXPECT_EQ(stepArea(glyphStep(GlyphSet::Font, 20, 34, {65, 66, 67, 68})), (Area{20, 34, 66, 58}));
}

TEST(ChangedArea, WholePictureWhenViewsPicturesOrStepsDiffer) {
  const Frame a = panelFrame();
  Frame view = a;
  view.view = FrameView::Display;
  Frame tiles = a;
  tiles.steps[0] = tileStep(9);  // the cassette picture instead of the empty drive
  Frame fewer = a;
  fewer.steps.pop_back();
  EXPECT_FALSE(changedArea(a, view));
  EXPECT_FALSE(changedArea(a, tiles));
  EXPECT_FALSE(changedArea(a, fewer));
  EXPECT_FALSE(changedArea(Frame{}, a));  // nothing on the screen yet
}

TEST(ChangedArea, OnlyTheStepsThatChangeAtTheirOldAndNewPlaces) {
  const Frame a = panelFrame();
  Frame b = a;
  b.steps[1].glyphs[1] = 9;  // one glyph of the first line
  EXPECT_EQ(changedArea(a, b), (Area{100, 50, 168, 82}));

  // A step that moves covers both places; two changed steps, the rectangle
  // round both.
  Frame moved = a;
  moved.steps[2].x = 320;
  EXPECT_EQ(changedArea(a, moved), (Area{300, 400, 352, 432}));
  b.steps[2].glyphs[0] = 5;
  EXPECT_EQ(changedArea(a, b), (Area{100, 50, 332, 432}));
}

TEST(ChangedArea, ACursorBlinkChangesTheCursorCellOnly) {
  TestMachine t;
  t.m.display.viewMode = kViewDisplay;
  Frame first, second;
  computeFrame(t.m, first);
  t.m.display.blinkPhase = -t.m.display.blinkPhase + 1;  // the other blink phase
  t.m.display.cursorAlternates = 1;
  computeFrame(t.m, second);
  ASSERT_FALSE(first == second);
  const auto area = changedArea(first, second);
  ASSERT_TRUE(area);
  EXPECT_LE(area->x1 - area->x0, 16);
  EXPECT_LE(area->y1 - area->y0, 24);
}

// A Display frame of the model: a blink of the cursor and the clock's next
// second at once are two small rectangles, not the one round both.
TEST(ChangedAreas, TheCursorCellAndTheClockDigitsApart) {
  TestMachine t;
  t.m.display.viewMode = kViewDisplay;
  t.m.display.cursorAlternates = 1;
  Frame first, second;
  computeFrame(t.m, first);
  t.m.display.blinkPhase = -t.m.display.blinkPhase + 1;
  t.host.now += 1000;
  computeFrame(t.m, second);
  const auto areas = changedAreas(first, second);
  ASSERT_TRUE(areas);
  ASSERT_EQ(areas->size(), 2u);
  // The cursor at row 0, column 0; the last clock digit (column 79 of the
  // status line, its glowing second step one unit to the right).
  EXPECT_EQ((*areas)[0], (Area{kStatusX + 790, kStatusY, kStatusX + 790 + 1 + 16, kStatusY + 24}));
  EXPECT_EQ((*areas)[1], (Area{kScreenX, kScreenY, kScreenX + 16, kScreenY + 24}));
  EXPECT_EQ(changedAreas(first, first), std::vector<Area>{});
}

TEST(ChangedAreas, WholeStepsWhereMoreThanGlyphsChangeAndNoneAcrossViews) {
  const Frame a = panelFrame();
  Frame b = a;
  b.steps[1].glyphs[2] = 9;
  b.steps[2].colour = Colour{1, 0, 0};
  EXPECT_EQ(changedAreas(a, b), (std::vector<Area>{{136, 50, 168, 82}, {300, 400, 332, 432}}));
  Frame moved = a;
  moved.steps[2].x = 320;
  EXPECT_EQ(changedAreas(a, moved), (std::vector<Area>{{300, 400, 352, 432}}));
  Frame view = a;
  view.view = FrameView::Display;
  EXPECT_FALSE(changedAreas(a, view));
  Frame tiles = a;
  tiles.steps[0] = tileStep(9);
  EXPECT_FALSE(changedAreas(a, tiles));
}

TEST(ClippedFrame, KeepsTheGlyphsThatReachIntoTheArea) {
  Frame f;
  f.view = FrameView::Display;
  f.steps = {tileStep(2), glyphStep(GlyphSet::Font, 20, 34, {1, 2, 3, 4, 5, 6}),
             glyphStep(GlyphSet::Font, 20, 58, {7, 8, 9})};
  // The second to fourth glyphs of the first line (x 30..66) reach into
  // x 45..55: a font glyph is 16 wide, 10 apart; the second line lies below.
  const Frame cut = clippedFrame(f, Area{45, 40, 55, 50});
  ASSERT_EQ(cut.steps.size(), 2u);
  EXPECT_EQ(cut.view, FrameView::Display);
  EXPECT_EQ(cut.steps[0], f.steps[0]);
  EXPECT_EQ(cut.steps[1].x, 30);
  EXPECT_EQ(cut.steps[1].count, 3);
  EXPECT_EQ(cut.steps[1].glyphs[0], 2);
  EXPECT_EQ(cut.steps[1].glyphs[2], 4);
  EXPECT_EQ(cut.steps[1].glyphs[3], 0);
  // An area round everything keeps the frame as it is.
  EXPECT_EQ(clippedFrame(f, Area{0, 0, 840, 620}), f);
}

TEST(PixelsOf, LogicalAreaToWindowPixelsFromTheBottomLeft) {
  struct Case {
    const char* name;
    Area area;
    int width, height, margin;
    PixelRect expected;
  };
  const Case cases[] = {
      {"natural size", {10, 20, 30, 40}, 840, 620, 0, {10, 580, 20, 20}},
      {"with a margin", {10, 20, 30, 40}, 840, 620, 2, {8, 578, 24, 24}},
      {"half size rounds outwards", {11, 21, 31, 41}, 420, 310, 0, {5, 289, 11, 11}},
      {"kept inside the view", {-5, -5, 900, 700}, 840, 620, 2, {0, 0, 840, 620}},
  };
  for (const Case& c : cases) EXPECT_EQ(pixelsOf(c.area, c.width, c.height, c.margin), c.expected) << c.name;
}

}  // namespace
