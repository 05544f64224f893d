#pragma once
// The picture sources: each function draws onto a fresh image surface. The
// sizes are those of the 1x pictures; at scale 2 or 3 a picture has twice or
// three times as many pixels each way, drawn from the same shapes (for
// high-density screens).
#include <cairo.h>

// Terminal font: 16 x 16 cells of 16 x 16 pixels, white on black.
cairo_surface_t* drawFontSheet(int scale = 1);
// Panel glyphs: 8 x 8 cells of 32 x 32 pixels.
cairo_surface_t* drawPanelGlyphs(int scale = 1);

// The D3-28 front panel, 768 x 512.
enum class Cassette { Empty, Inserted, Moving };
cairo_surface_t* drawMachine(Cassette cassette, int scale = 1);

// The 15IE keyboard, 768 x 512.
struct KeyboardVariant {
  bool printerOn = false;
  bool controlLock = false;
  bool onLine = false;
  bool localEcho = true;
  bool transparent = false;
};
cairo_surface_t* drawKeyboard(const KeyboardVariant& v, int scale = 1);

// The program's icon, size x size pixels with a transparent background.
cairo_surface_t* drawIcon(int size);

// The page's icon, size x size pixels: plain (the face rounded, transparent
// outside it) or maskable (the face to every edge, the drawing inside the
// middle circle of four tenths of the size that every mask keeps).
cairo_surface_t* drawWebIcon(int size, bool maskable);
