#pragma once
// The picture sources: each function draws onto a fresh image surface.
#include <cairo.h>

// Terminal font: 16 x 16 cells of 16 x 16 pixels, white on black.
cairo_surface_t* drawFontSheet();
// Panel glyphs: 8 x 8 cells of 32 x 32 pixels.
cairo_surface_t* drawPanelGlyphs();

// The D3-28 front panel, 768 x 512.
enum class Cassette { Empty, Inserted, Moving };
cairo_surface_t* drawMachine(Cassette cassette);

// The 15IE keyboard, 768 x 512.
struct KeyboardVariant {
  bool printerOn = false;
  bool controlLock = false;
  bool onLine = false;
  bool localEcho = true;
  bool transparent = false;
};
cairo_surface_t* drawKeyboard(const KeyboardVariant& v);

// The program's icon, size x size pixels with a transparent background.
cairo_surface_t* drawIcon(int size);
