// The page's icon: the D3-28's face, its indicator glass showing 10! on the
// lower line (3628800, the factorial example's answer) and 10 on the upper,
// above three of its lamps lit. Drawn on a 64-unit square: the plain icon a
// rounded face on a transparent background; the maskable one the face to
// every edge with the drawing inside the middle circle that every mask keeps.
#include "drawing.h"
#include "palette.h"
#include "pictures.h"

namespace {

// The indicator's digits, 0.42 of their size on the panel, `text` ending at
// column 7 of the line that starts at (x, y).
void indicatorLine(cairo_t* cr, double x, double y, const char* text, int length) {
  constexpr double kScale = 0.42, kPitch = 6.0;
  for (int column = 0; column < 7; ++column) {
    const int i = column - (7 - length);
    cairo_save(cr);
    cairo_translate(cr, x + column * kPitch, y);
    cairo_scale(cr, kScale, kScale);
    indicatorSegments(cr, 0, 0, 0x7F, kSegmentUnlit);
    if (i >= 0) indicatorSegments(cr, 0, 0, kDigitSegments[text[i] - '0'], kSegmentLit);
    cairo_restore(cr);
  }
}

// One of the panel's lamps, drawn as the panel draws it (24 units across),
// scaled to d.
void panelLamp(cairo_t* cr, double cx, double cy, double d, Rgb colour, bool lit) {
  cairo_save(cr);
  cairo_translate(cr, cx, cy);
  cairo_scale(cr, d / 24, d / 24);
  lamp(cr, 0, 0, 24, colour, lit);
  cairo_restore(cr);
}

// The glass and the lamps, inside x 7..57, y 9..54 of the 64-unit square.
void face(cairo_t* cr) {
  roundedRect(cr, 7, 9, 50, 29, 3);
  setColour(cr, rgb255(30, 30, 32));
  cairo_fill(cr);
  fillRect(cr, 9, 11, 46, 25, kIndicatorGlass);
  indicatorLine(cr, 11, 13.5, "10", 2);
  indicatorLine(cr, 11, 25, "3628800", 7);
  panelLamp(cr, 18, 47, 13, kLampRed, true);
  panelLamp(cr, 32, 47, 13, kLampYellow, true);
  panelLamp(cr, 46, 47, 13, kLampGreen, true);
}

}  // namespace

cairo_surface_t* drawWebIcon(int size, bool maskable) {
  cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, size, size);
  cairo_t* cr = cairo_create(s);
  cairo_scale(cr, size / 64.0, size / 64.0);
  if (maskable) {
    // The face to the edges; the drawing shrunk about its middle (32, 31.5)
    // so that its farthest corner stays inside the circle of radius 25.6
    // (four tenths of the square) round the centre.
    fillRect(cr, 0, 0, 64, 64, kPanelFace);
    cairo_translate(cr, 32, 32);
    cairo_scale(cr, 0.72, 0.72);
    cairo_translate(cr, -32, -31.5);
  } else {
    roundedRect(cr, 1, 1, 62, 62, 11);
    setColour(cr, rgb255(70, 68, 62));
    cairo_fill(cr);
    roundedRect(cr, 3, 3, 58, 58, 9.5);
    setColour(cr, kPanelFace);
    cairo_fill(cr);
  }
  face(cr);
  cairo_destroy(cr);
  return s;
}
