// The 64 panel glyphs: indicator digits (with and without a decimal point),
// signs, the panel's lamps and mode keys, and the 15IE keyboard's lamps.
#include <cmath>

#include "drawing.h"
#include "palette.h"
#include "pictures.h"

namespace {

// Seven segments a..g of a digit inside the left 18 pixels of a cell (the
// window lays indicator glyphs 18 units apart).
constexpr unsigned char kSegments[10] = {0x3F, 0x06, 0x5B, 0x4F, 0x66, 0x6D, 0x7D, 0x07, 0x7F, 0x6F};
enum : unsigned { A = 1, B = 2, C = 4, D = 8, E = 16, F = 32, G = 64 };

void segment(cairo_t* cr, double x0, double y0, double x1, double y1) {
  cairo_move_to(cr, x0, y0);
  cairo_line_to(cr, x1, y1);
}

void segments(cairo_t* cr, double ox, double oy, unsigned mask, Rgb colour) {
  // Slightly slanted digit, 11 wide and 20 high.
  const double w = 10, h = 20, slant = 0.12;
  auto X = [&](double x, double y) { return ox + x + (h - y) * slant; };
  auto pass = [&](double width, double alpha) {
    cairo_set_line_width(cr, width);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    setColour(cr, colour, alpha);
    const double m = h / 2;
    if (mask & A) segment(cr, X(1.5, 0), oy, X(w - 1.5, 0), oy);
    if (mask & B) segment(cr, X(w, 1.5), oy + 1.5, X(w, m - 1.5), oy + m - 1.5);
    if (mask & C) segment(cr, X(w, m + 1.5), oy + m + 1.5, X(w, h - 1.5), oy + h - 1.5);
    if (mask & D) segment(cr, X(1.5, h), oy + h, X(w - 1.5, h), oy + h);
    if (mask & E) segment(cr, X(0, m + 1.5), oy + m + 1.5, X(0, h - 1.5), oy + h - 1.5);
    if (mask & F) segment(cr, X(0, 1.5), oy + 1.5, X(0, m - 1.5), oy + m - 1.5);
    if (mask & G) segment(cr, X(1.5, m), oy + m, X(w - 1.5, m), oy + m);
    cairo_stroke(cr);
  };
  pass(6.0, 0.18);  // glow
  pass(2.6, 1.0);
}

void cell(cairo_t* cr, int j, Rgb background) {
  fillRect(cr, (j % 8) * 32, (j / 8) * 32, 32, 32, background);
}

void digitCell(cairo_t* cr, int j, unsigned mask, bool point) {
  cell(cr, j, kIndicatorGlass);
  const double ox = (j % 8) * 32 + 2, oy = (j / 8) * 32 + 6;
  // Unlit segments shine faintly through the glass, as on a real tube.
  segments(cr, ox, oy, 0x7F, rgb255(16, 30, 27));
  if (mask) segments(cr, ox, oy, mask, kSegmentLit);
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
    digitCell(cr, d, kSegments[d], false);
    digitCell(cr, 10 + d, kSegments[d], true);
  }
  digitCell(cr, 20, G, false);  // minus of an exponent or a relative address
  digitCell(cr, 21, G, false);  // sign of a negative number
  digitCell(cr, 22, D, false);  // sign of a non-negative number: a low dash
  digitCell(cr, 23, 0, false);  // blank
  for (int j = 40; j < 56; ++j) cell(cr, j, kPanelFace);
  for (int j = 56; j < 64; ++j) cell(cr, j, kKeyboardStrip);
  const Rgb red = rgb255(255, 70, 40), yellow = rgb255(255, 200, 60), green = rgb255(90, 255, 110);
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
