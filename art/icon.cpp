// The program's icon: the D3-28's panel in small, its indicator glass showing
// 28 in lit segments above a lamp and two keys. Drawn on a 64-unit square
// scaled to the size asked for, on a transparent background.
#include <cmath>

#include "drawing.h"
#include "palette.h"
#include "pictures.h"

namespace {

// One seven-segment digit (segments a..g as bits 0..6) in a box of w x h.
void digit(cairo_t* cr, double x, double y, double w, double h, unsigned mask) {
  const double m = h / 2, in = 1.2;
  struct Stroke {
    unsigned bit;
    double x0, y0, x1, y1;
  };
  const Stroke strokes[] = {
      {1, in, 0, w - in, 0},     {2, w, in, w, m - in},   {4, w, m + in, w, h - in}, {8, in, h, w - in, h},
      {16, 0, m + in, 0, h - in}, {32, 0, in, 0, m - in}, {64, in, m, w - in, m},
  };
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  for (double width : {5.0, 2.6}) {
    cairo_set_line_width(cr, width);
    setColour(cr, kSegmentLit, width > 3 ? 0.22 : 1.0);
    for (const Stroke& s : strokes) {
      if (!(mask & s.bit)) continue;
      cairo_move_to(cr, x + s.x0, y + s.y0);
      cairo_line_to(cr, x + s.x1, y + s.y1);
    }
    cairo_stroke(cr);
  }
}

}  // namespace

cairo_surface_t* drawIcon(int size) {
  cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, size, size);
  cairo_t* cr = cairo_create(s);
  cairo_scale(cr, size / 64.0, size / 64.0);

  // The panel's face with a dark rim.
  roundedRect(cr, 2, 4, 60, 56, 8);
  setColour(cr, rgb255(70, 68, 62));
  cairo_fill(cr);
  roundedRect(cr, 4, 6, 56, 52, 6.5);
  setColour(cr, kPanelFace);
  cairo_fill(cr);

  // The indicator glass with "28".
  roundedRect(cr, 9, 11, 46, 27, 3);
  setColour(cr, kIndicatorGlass);
  cairo_fill(cr);
  digit(cr, 17, 16, 11, 17, 0x5B);  // 2
  digit(cr, 36, 16, 11, 17, 0x7F);  // 8

  // A lit lamp and two keys below the glass.
  lamp(cr, 16, 48, 12, rgb255(230, 60, 40), true);
  roundedRect(cr, 27, 43, 11, 10, 2);
  setColour(cr, rgb255(60, 62, 66));
  cairo_fill(cr);
  roundedRect(cr, 42, 43, 11, 10, 2);
  setColour(cr, rgb255(60, 62, 66));
  cairo_fill(cr);

  cairo_destroy(cr);
  return s;
}
