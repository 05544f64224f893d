#pragma once
// The keys drawn on the machine picture (the front panel's keyboard and the
// cassette drive's buttons) with the PC key that plays each one, named as the
// runner's key tokens name them (docs/runner.md). The picture generator
// (art/machine_picture.cpp) draws the keys at these places; a shell that
// takes clicks or taps on the picture (the page) presses the key under them.
#include <string_view>

struct PanelKeyGrid {
  double left, top;      // the top left key
  double stepX, stepY;   // from one key to the next
  double gapX;           // between the fifth and the sixth column
  double width, height;  // a key
  int rows, columns;
};
inline constexpr PanelKeyGrid kPanelKeyGrid{206, 252, 55, 50, 8, 48, 43, 5, 10};

// The key at column c of row r: its left and top in the picture.
inline double panelKeyLeft(int c) { return kPanelKeyGrid.left + c * kPanelKeyGrid.stepX + (c >= 5 ? kPanelKeyGrid.gapX : 0); }
inline double panelKeyTop(int r) { return kPanelKeyGrid.top + r * kPanelKeyGrid.stepY; }

// The PC key of the panel key at row r, column c ("" where the place is free).
std::string_view panelKeyToken(int r, int c);

// The cassette drive's buttons: rewind, play (load), forward, eject.
inline constexpr PanelKeyGrid kCassetteButtons{540, 168, 40, 0, 0, 34, 26, 1, 4};
std::string_view cassetteButtonToken(int i);

// The token of the key under point (x, y) of the picture (its 840 x 595
// pixels), or "" when no key is there.
std::string_view panelKeyAt(double x, double y);
