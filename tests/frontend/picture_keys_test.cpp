// Clicks on the machine picture: the key drawn under the point, by the places
// the picture generator draws the keys at.
#include <gtest/gtest.h>

#include "frontend/panel_keys.h"

TEST(PanelKeys, PointsOnThePicture) {
  struct Case {
    double x, y;
    const char* token;
  };
  const double keyMiddleX = kPanelKeyGrid.width / 2, keyMiddleY = kPanelKeyGrid.height / 2;
  const Case cases[] = {
      {panelKeyLeft(0) + keyMiddleX, panelKeyTop(3) + keyMiddleY, "1"},
      {panelKeyLeft(0), panelKeyTop(0), "S"},                             // a key's top left corner
      {panelKeyLeft(9) + kPanelKeyGrid.width - 0.5, panelKeyTop(2) + 1, "Down"},
      {panelKeyLeft(3) + keyMiddleX, panelKeyTop(2) + keyMiddleY, "Shift+8"},
      {panelKeyLeft(5) + keyMiddleX, panelKeyTop(4) + keyMiddleY, "-"},    // right of the gap
      {panelKeyLeft(4) + keyMiddleX, panelKeyTop(1) + keyMiddleY, ""},     // a free place
      {panelKeyLeft(0) + kPanelKeyGrid.width + 1, panelKeyTop(0) + 5, ""},  // between two keys
      {panelKeyLeft(0) + keyMiddleX, panelKeyTop(0) + kPanelKeyGrid.height + 1, ""},
      {kCassetteButtons.left + kCassetteButtons.stepX + 5, kCassetteButtons.top + 5, "L"},
      {kCassetteButtons.left + 5, kCassetteButtons.top + 5, "Left"},
      {10, 10, ""},
      {-5, 300, ""},
  };
  for (const Case& c : cases) EXPECT_EQ(panelKeyAt(c.x, c.y), c.token) << c.x << ", " << c.y;
}

// Every place of the grid that has a token lies on the picture and no two
// keys overlap: each key's middle finds that key.
TEST(PanelKeys, EveryKeyFindsItself) {
  int keys = 0;
  for (int r = 0; r < kPanelKeyGrid.rows; ++r)
    for (int c = 0; c < kPanelKeyGrid.columns; ++c) {
      const std::string_view token = panelKeyToken(r, c);
      if (token.empty()) continue;
      ++keys;
      const double x = panelKeyLeft(c) + kPanelKeyGrid.width / 2, y = panelKeyTop(r) + kPanelKeyGrid.height / 2;
      EXPECT_LT(panelKeyLeft(c) + kPanelKeyGrid.width, 840);
      EXPECT_LT(panelKeyTop(r) + kPanelKeyGrid.height, 595);
      EXPECT_EQ(panelKeyAt(x, y), token) << r << ", " << c;
    }
  EXPECT_EQ(keys, 45);
}
