// The 15IE character generator: columns 0..5 the first set (codes 32..127),
// columns 8..13 the alternate set (32..95 as the first, 96..126 the Cyrillic
// capitals in KOI-7 order); cells 253 and 254 are the two cursor shapes.
#include <string>

#include "drawing.h"
#include "pictures.h"

namespace {

const char* const kCyrillic[31] = {"Ю", "А", "Б", "Ц", "Д", "Е", "Ф", "Г", "Х", "И", "Й", "К", "Л", "М", "Н", "О",
                                   "П", "Я", "Р", "С", "Т", "У", "Ж", "В", "Ь", "Ы", "З", "Ш", "Э", "Щ", "Ч"};

void glyph(cairo_t* cr, int column, int row, const std::string& s) {
  cairo_save(cr);
  cairo_rectangle(cr, column * 16, row * 16, 11, 16);
  cairo_clip(cr);
  cairo_translate(cr, column * 16 + 0.5, row * 16 + 13.5);
  cairo_scale(cr, 1.0, 1.3);
  cairo_select_font_face(cr, "DejaVu Sans Mono", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
  cairo_set_font_size(cr, 12.5);
  cairo_text_extents_t e;
  cairo_text_extents(cr, s.c_str(), &e);
  // Narrow glyphs are centred in the 10-pixel advance; wide ones squeezed into it.
  double sx = e.x_advance > 10 ? 10 / e.x_advance : 1.0;
  cairo_translate(cr, (10 - e.x_advance * sx) / 2, 0);
  cairo_scale(cr, sx, 1);
  cairo_set_source_rgb(cr, 1, 1, 1);
  cairo_move_to(cr, 0, 0);
  cairo_show_text(cr, s.c_str());
  cairo_restore(cr);
}

}  // namespace

cairo_surface_t* drawFontSheet(int scale) {
  cairo_surface_t* s = scaledSurface(256, 256, scale, false);
  cairo_t* cr = unitContext(s, scale);
  cairo_set_source_rgb(cr, 0, 0, 0);
  cairo_paint(cr);
  for (int code = 33; code < 127; ++code) {
    const int k = code - 32;
    glyph(cr, k / 16, k % 16, std::string(1, char(code)));
    glyph(cr, k / 16 + 8, k % 16, code >= 96 ? kCyrillic[code - 96] : std::string(1, char(code)));
  }
  // Cursor shapes: a full block (cell 254) and its upper half (cell 253); the
  // window squeezes them into a bar under the character.
  cairo_set_source_rgb(cr, 1, 1, 1);
  cairo_rectangle(cr, 14 * 16, 15 * 16, 10, 16);
  cairo_rectangle(cr, 13 * 16, 15 * 16, 10, 7);
  cairo_fill(cr);
  cairo_destroy(cr);
  return s;
}
