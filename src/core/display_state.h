#pragma once
// What the frame shows: the view, the front panel's indicator lines and the
// glyphs of its keys and switches, and the blink, clock and FPS state of the
// picture. The instructions and the panel write the panel's part; the window
// reads all of it.
#include <cstdint>

// The two pictures of the main window.
enum View : int {
  kViewDisplay = 1,  // the terminal's screen (and its keyboard picture)
  kViewMachine = 2,  // the front panel
};

struct DisplayState {
  View viewMode = kViewDisplay;
  int keyboardShown = 0;   // the terminal keyboard picture is up (F1)
  int showFps = 0;
  int windowActive = 1;
  int cursorAlternates = 1;
  int blinkPhase = 1;
  int tapeMoving = 0;
  int indicatorLine1[16] = {};
  int indicatorLine2[16] = {};
  int keyGlyph[4] = {54, 55, 55, 55};
  int switchGlyph[4] = {43, 43, 43, 43};
  int panelOriginX = 40, panelOriginY = 40;
  uint32_t clockBase = 0;
  uint32_t fpsTimer = 0;
  uint32_t blinkTimer = 0;
  uint32_t lastFrameTick = 0;
  int fpsCount = 0;
  int fps = 0;
  // Font glyphs of the status line above the terminal screen and of the FPS line.
  int statusLine[80] = {};
  int fpsLine[8] = {};
};
