#pragma once
// What the frame shows: the view, the front panel's indicator lines and the
// glyphs of its keys and switches, and the blink, clock and FPS state of the
// picture. The instructions and the panel write the panel's part; the window
// reads all of it.
#include <cstdint>

// Glyphs of the front panel's lamps and keys.
constexpr int kLampLit = 40;        // tape, overflow and wait lamps
constexpr int kLampDark = 41;
constexpr int kTetradLampOff = 43;  // the four tetrad lamps (bits of a tetrad being keyed in)
constexpr int kTetradLampOn = 44;
constexpr int kModeKeyDown = 54;    // the mode keys: pressed, released
constexpr int kModeKeyUp = 55;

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
  int keyGlyph[4] = {kModeKeyDown, kModeKeyUp, kModeKeyUp, kModeKeyUp};
  int switchGlyph[4] = {kTetradLampOff, kTetradLampOff, kTetradLampOff, kTetradLampOff};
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
