// The sets for high-density screens: each picture at 2x and 3x is the 1x
// picture drawn finer, not moved or cut otherwise: seen in cells of 4 x 4
// pixels of the 1x picture, it differs from the 1x picture less than the 1x
// picture moved by one pixel does.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <functional>
#include <string>

#include "bmp_writer.h"
#include "pictures.h"

namespace {

// One colour channel of pixel (x, y) of an RGB24 surface.
int channel(cairo_surface_t* s, int x, int y, int c) {
  const uint32_t p =
      reinterpret_cast<const uint32_t*>(cairo_image_surface_get_data(s) + y * cairo_image_surface_get_stride(s))[x];
  return (p >> (8 * c)) & 255;
}

// The mean of channel c over the square of side pixels at (x, y).
double cellMean(cairo_surface_t* s, int x, int y, int side, int c) {
  double sum = 0;
  for (int j = 0; j < side; ++j)
    for (int i = 0; i < side; ++i) sum += channel(s, x + i, y + j, c);
  return sum / (side * side);
}

// Both pictures seen as cells of 4 x 4 pixels of the coarse one (where the
// weight of a letter's strokes evens out, but a shape in another place does
// not): the mean difference of a channel in a cell, 0..255.
double compare(cairo_surface_t* coarse, cairo_surface_t* fine, int scale) {
  constexpr int kCell = 4;
  cairo_surface_flush(coarse);
  cairo_surface_flush(fine);
  const int w = cairo_image_surface_get_width(coarse), h = cairo_image_surface_get_height(coarse);
  EXPECT_EQ(cairo_image_surface_get_width(fine), w * scale);
  EXPECT_EQ(cairo_image_surface_get_height(fine), h * scale);
  double total = 0;
  int cells = 0;
  for (int y = 0; y + kCell <= h; y += kCell)
    for (int x = 0; x + kCell <= w; x += kCell)
      for (int c = 0; c < 3; ++c) {
        const double diff =
            std::fabs(cellMean(fine, x * scale, y * scale, kCell * scale, c) - cellMean(coarse, x, y, kCell, c));
        total += diff;
        ++cells;
      }
  return total / cells;
}

struct Source {
  const char* name;
  std::function<cairo_surface_t*(int)> draw;
};

const Source kSources[] = {
    {"font", [](int s) { return drawFontSheet(s); }},
    {"panel glyphs", [](int s) { return drawPanelGlyphs(s); }},
    {"machine", [](int s) { return drawMachine(Cassette::Inserted, s); }},
    {"keyboard", [](int s) { return drawKeyboard({.printerOn = true, .onLine = true}, s); }},
    {"machine tile", [](int s) {
       cairo_surface_t* m = drawMachine(Cassette::Moving, s);
       cairo_surface_t* t = cutTile(m, 512, 0, true, s);
       cairo_surface_destroy(m);
       return t;
     }},
};

// The picture moved right by `by` pixels (the column it leaves keeps its edge).
cairo_surface_t* moved(cairo_surface_t* s, int by) {
  cairo_surface_t* out = cairo_image_surface_create(CAIRO_FORMAT_RGB24, cairo_image_surface_get_width(s),
                                                    cairo_image_surface_get_height(s));
  cairo_t* cr = cairo_create(out);
  cairo_set_source_surface(cr, s, by, 0);
  cairo_pattern_set_extend(cairo_get_source(cr), CAIRO_EXTEND_PAD);
  cairo_paint(cr);
  cairo_destroy(cr);
  return out;
}

// The finer sets stand closer to the 1x picture than the 1x picture itself
// moved by one pixel.
TEST(PictureScales, FinerSetsShowTheSamePicture) {
  for (const Source& src : kSources) {
    cairo_surface_t* one = src.draw(1);
    cairo_surface_t* oneMoved = moved(one, 1);
    const double apart = compare(one, oneMoved, 1);
    for (int scale : {2, 3}) {
      cairo_surface_t* fine = src.draw(scale);
      const double d = compare(one, fine, scale);
      EXPECT_LT(d, apart) << src.name << " at " << scale << "x";
      // The check sees a finer picture moved by one pixel of the 1x picture.
      cairo_surface_t* fineMoved = moved(fine, scale);
      EXPECT_GT(compare(one, fineMoved, scale), d) << src.name << " at " << scale << "x";
      cairo_surface_destroy(fineMoved);
      cairo_surface_destroy(fine);
    }
    cairo_surface_destroy(oneMoved);
    cairo_surface_destroy(one);
  }
}

}  // namespace
