#pragma once
// The keys drawn on the machine picture (the front panel's keyboard, its
// mode keys and the cassette drive's buttons) with the PC key that plays each
// one, named as the runner's key tokens name them (docs/runner.md). The
// picture generator (art/machine_picture.cpp) draws the keys at these places
// of its 768 x 512 picture; a shell that takes clicks or taps on the shown
// picture (the page) presses the key under them.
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

// What each panel key is labelled with, row by row as the picture shows them
// (UTF-8; "" where the place is free).
inline constexpr std::string_view kPanelKeyLabels[5][10] = {
    {"START", "STOP", "JMP", "LBL", "RESET", "LOAD", "SAVE", "REW", "FORW", "CHK"},
    {"7", "8", "9", "\u00F7", "", "\u03C0", "e\u02E3", "ln", "lg", "EXT"},
    {"4", "5", "6", "\u00D7", "", "\u221Ax", "1/x", "x\u00B2", "X\u2192Y", "Y\u2192X"},
    {"1", "2", "3", "\u2212", "", "REL", "BACK", "INS", "DEL", "X\u2194Y"},
    {"0", ".", "E", "+", "", "CHS", "CLX", "STORE", "CODE", ""},
};

// The PC key of the panel key at row r, column c ("" where the place is free).
std::string_view panelKeyToken(int r, int c);

// The four mode keys, top to bottom (work mode, edit mode and two without a
// use): the top left of each 32 x 32 glyph.
struct PanelPlace {
  int x, y;
};
inline constexpr PanelPlace kModeKeyPlaces[4] = {{23, 326}, {16, 366}, {9, 406}, {2, 446}};
inline constexpr int kModeKeySize = 32;
inline constexpr std::string_view kModeKeyTokens[4] = {"R", "V", "", ""};

// The cassette drive's buttons: rewind, play (load), forward, eject.
inline constexpr PanelKeyGrid kCassetteButtons{540, 168, 40, 0, 0, 34, 26, 1, 4};
std::string_view cassetteButtonToken(int i);

// The machine picture stands at (40, 40) of the logical 840 x 620 space,
// which the window and the page show as 840 x 595 pixels.
inline constexpr double kPanelPictureLeft = 40, kPanelPictureTop = 40;
inline constexpr double kShownWidth = 840, kShownHeight = 595, kLogicalHeight620 = 620;

// The token of the key under point (x, y) of the shown picture (840 x 595
// pixels, the logical space squeezed to them), or "" when no key is there.
std::string_view panelKeyAt(double x, double y);
