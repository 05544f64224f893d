// The tokens of the keys on the machine picture and the look-up of a point.
#include "frontend/panel_keys.h"

namespace {

// Row by row as the picture shows them: the control row, then the digits with
// the operations beside them and the functions, the edit keys and X-Y keys.
constexpr std::string_view kTokens[5][10] = {
    {"S", "Enter", "T", "F", "C", "L", "Z", "Left", "Right", "K"},
    {"7", "8", "9", "Shift+/", "", "Shift+P", "Shift+E", "Shift+N", "Shift+G", "Shift+D"},
    {"4", "5", "6", "Shift+8", "", "Shift+R", "Shift+I", "Shift+Q", "Up", "Down"},
    {"1", "2", "3", "Shift+-", "", "N", "B", "Insert", "Delete", "'"},
    {"0", ",", "E", "Shift+=", "", "-", "X", "Enter", "Ctrl", ""},
};

constexpr std::string_view kCassetteTokens[4] = {"Left", "L", "Right", ""};

bool inside(double v, double from, double size) { return v >= from && v < from + size; }

}  // namespace

std::string_view panelKeyToken(int r, int c) {
  if (r < 0 || r >= kPanelKeyGrid.rows || c < 0 || c >= kPanelKeyGrid.columns) return {};
  return kTokens[r][c];
}

std::string_view cassetteButtonToken(int i) { return i >= 0 && i < 4 ? kCassetteTokens[i] : std::string_view{}; }

std::string_view panelKeyAt(double shownX, double shownY) {
  // From the shown picture to the machine picture's own places.
  const double x = shownX - kPanelPictureLeft;
  const double y = shownY * kLogicalHeight620 / kShownHeight - kPanelPictureTop;
  for (int r = 0; r < kPanelKeyGrid.rows; ++r)
    for (int c = 0; c < kPanelKeyGrid.columns; ++c)
      if (inside(x, panelKeyLeft(c), kPanelKeyGrid.width) && inside(y, panelKeyTop(r), kPanelKeyGrid.height))
        return kTokens[r][c];
  for (int i = 0; i < kCassetteButtons.columns; ++i)
    if (inside(x, kCassetteButtons.left + i * kCassetteButtons.stepX, kCassetteButtons.width) &&
        inside(y, kCassetteButtons.top, kCassetteButtons.height))
      return kCassetteTokens[i];
  for (int i = 0; i < 4; ++i)
    if (inside(x, kModeKeyPlaces[i].x, kModeKeySize) && inside(y, kModeKeyPlaces[i].y, kModeKeySize))
      return kModeKeyTokens[i];
  return {};
}
