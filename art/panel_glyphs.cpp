// The 64 panel glyphs: indicator digits (with and without a decimal point),
// signs, the panel's lamps and mode keys, and the 15IE keyboard's lamps.
#include <cmath>

#include "drawing.h"
#include "palette.h"
#include "pictures.h"

namespace {

enum : unsigned { A = 1, B = 2, C = 4, D = 8, E = 16, F = 32, G = 64 };

void cell(cairo_t* cr, int j, Rgb background) {
  fillRect(cr, (j % 8) * 32, (j / 8) * 32, 32, 32, background);
}

void digitCell(cairo_t* cr, int j, unsigned mask, bool point) {
  cell(cr, j, kIndicatorGlass);
  const double ox = (j % 8) * 32 + 2, oy = (j / 8) * 32 + 6;
  indicatorSegments(cr, ox, oy, 0x7F, kSegmentUnlit);
  if (mask) indicatorSegments(cr, ox, oy, mask, kSegmentLit);
  if (point) {
    setColour(cr, kSegmentLit);
    cairo_arc(cr, ox + 14, oy + 20, 1.7, 0, 2 * M_PI);
    cairo_fill(cr);
  }
}

void lampCell(cairo_t* cr, int j, Rgb background, Rgb colour, bool lit, double d) {
  cell(cr, j, background);
  lamp(cr, (j % 8) * 32 + 16, (j / 8) * 32 + 16, d, colour, lit);
}

void modeKeyCell(cairo_t* cr, int j, bool pressed) {
  cell(cr, j, kPanelFace);
  const double x = (j % 8) * 32 + 3, y = (j / 8) * 32 + 3;
  KeyStyle st{pressed ? rgb255(70, 72, 76) : rgb255(98, 100, 106), rgb255(35, 35, 38), {1, 1, 1}, {1, 1, 1}};
  keyCap(cr, x, y, 26, 25, st, "", "", 10, pressed);
  // The latching key shows a lit stripe while it is down.
  fillRect(cr, x + 7, y + (pressed ? 9 : 7), 12, 4, pressed ? rgb255(120, 255, 140) : rgb255(40, 60, 44));
}

}  // namespace

cairo_surface_t* drawPanelGlyphs(int scale) {
  cairo_surface_t* s = scaledSurface(256, 256, scale, false);
  cairo_t* cr = unitContext(s, scale);
  fillRect(cr, 0, 0, 256, 256, kIndicatorGlass);
  for (int d = 0; d < 10; ++d) {
    digitCell(cr, d, kDigitSegments[d], false);
    digitCell(cr, 10 + d, kDigitSegments[d], true);
  }
  digitCell(cr, 20, G, false);  // minus of an exponent or a relative address
  digitCell(cr, 21, G, false);  // sign of a negative number
  digitCell(cr, 22, D, false);  // sign of a non-negative number: a low dash
  digitCell(cr, 23, 0, false);  // blank
  for (int j = 40; j < 56; ++j) cell(cr, j, kPanelFace);
  for (int j = 56; j < 64; ++j) cell(cr, j, kKeyboardStrip);
  const Rgb red = kLampRed, yellow = kLampYellow, green = kLampGreen;
  lampCell(cr, 40, kPanelFace, red, true, 24);
  lampCell(cr, 41, kPanelFace, red, false, 24);
  lampCell(cr, 43, kPanelFace, yellow, false, 22);
  lampCell(cr, 44, kPanelFace, yellow, true, 22);
  modeKeyCell(cr, 54, true);
  modeKeyCell(cr, 55, false);
  lampCell(cr, 58, kKeyboardStrip, red, true, 18);
  lampCell(cr, 59, kKeyboardStrip, red, false, 18);
  lampCell(cr, 60, kKeyboardStrip, yellow, true, 18);
  lampCell(cr, 61, kKeyboardStrip, yellow, false, 18);
  lampCell(cr, 62, kKeyboardStrip, green, true, 18);
  lampCell(cr, 63, kKeyboardStrip, green, false, 18);
  cairo_destroy(cr);
  return s;
}
