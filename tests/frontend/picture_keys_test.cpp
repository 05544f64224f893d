// Clicks and taps on the shown machine picture (840 x 595 pixels, the
// logical 840 x 620 squeezed to them, the machine picture at (40, 40) of it):
// the key drawn under the point, by the places the picture generator draws
// the keys at.
#include <gtest/gtest.h>

#include "frontend/panel_keys.h"

namespace {

// A place of the machine picture as the shown picture has it.
double shownX(double x) { return x + kPanelPictureLeft; }
double shownY(double y) { return (y + kPanelPictureTop) * kShownHeight / kLogicalHeight620; }

}  // namespace

TEST(PanelKeys, PointsOnTheShownPicture) {
  struct Case {
    double x, y;  // on the machine picture
    const char* token;
  };
  const double keyMiddleX = kPanelKeyGrid.width / 2, keyMiddleY = kPanelKeyGrid.height / 2;
  const Case cases[] = {
      {panelKeyLeft(0) + keyMiddleX, panelKeyTop(3) + keyMiddleY, "1"},
      {panelKeyLeft(0) + 0.5, panelKeyTop(0) + 0.5, "S"},                  // a key's top left corner
      {panelKeyLeft(9) + kPanelKeyGrid.width - 0.5, panelKeyTop(2) + 1, "Down"},
      {panelKeyLeft(3) + keyMiddleX, panelKeyTop(2) + keyMiddleY, "Shift+8"},
      {panelKeyLeft(5) + keyMiddleX, panelKeyTop(4) + keyMiddleY, "-"},    // right of the gap
      {panelKeyLeft(8) + keyMiddleX, panelKeyTop(4) + keyMiddleY, "Ctrl"}, // CODE
      {panelKeyLeft(4) + keyMiddleX, panelKeyTop(1) + keyMiddleY, ""},     // a free place
      {panelKeyLeft(0) + kPanelKeyGrid.width + 1, panelKeyTop(0) + 5, ""},  // between two keys
      {panelKeyLeft(0) + keyMiddleX, panelKeyTop(0) + kPanelKeyGrid.height + 1, ""},
      {kCassetteButtons.left + kCassetteButtons.stepX + 5, kCassetteButtons.top + 5, "L"},
      {kCassetteButtons.left + 5, kCassetteButtons.top + 5, "Left"},
      {kModeKeyPlaces[0].x + 16.0, kModeKeyPlaces[0].y + 16.0, "R"},     // WORK
      {kModeKeyPlaces[1].x + 16.0, kModeKeyPlaces[1].y + 16.0, "V"},     // EDIT
      {kModeKeyPlaces[2].x + 16.0, kModeKeyPlaces[2].y + 16.0, ""},      // a mode key without a use
      {10, 10, ""},
      {-45, 300, ""},
  };
  for (const Case& c : cases) EXPECT_EQ(panelKeyAt(shownX(c.x), shownY(c.y)), c.token) << c.x << ", " << c.y;
  // The machine picture's own places, taken for the shown picture's, miss:
  // the middle of START lies beside it and below it there.
  EXPECT_EQ(panelKeyAt(panelKeyLeft(0) + keyMiddleX, panelKeyTop(0) + keyMiddleY), "");
}

// Every place of the grid that has a token lies on the shown picture and no
// two keys overlap: each key's middle finds that key.
TEST(PanelKeys, EveryKeyFindsItself) {
  int keys = 0;
  for (int r = 0; r < kPanelKeyGrid.rows; ++r)
    for (int c = 0; c < kPanelKeyGrid.columns; ++c) {
      const std::string_view token = panelKeyToken(r, c);
      if (token.empty()) continue;
      ++keys;
      const double x = panelKeyLeft(c) + kPanelKeyGrid.width / 2, y = panelKeyTop(r) + kPanelKeyGrid.height / 2;
      EXPECT_LT(shownX(panelKeyLeft(c) + kPanelKeyGrid.width), kShownWidth);
      EXPECT_LT(shownY(panelKeyTop(r) + kPanelKeyGrid.height), kShownHeight);
      EXPECT_EQ(panelKeyAt(shownX(x), shownY(y)), token) << r << ", " << c;
    }
  EXPECT_EQ(keys, 45);
}
