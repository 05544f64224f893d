// The program's icon at the icon theme's sizes: square, transparent outside
// the rounded panel, the panel's face opaque, the indicator digits lit.
#include <gtest/gtest.h>

#include <cstdint>

#include "pictures.h"

namespace {

struct Pixel {
  int r, g, b, a;
};

// Pixel (x, y) of an ARGB32 surface (premultiplied, as Cairo keeps it).
Pixel at(cairo_surface_t* s, int x, int y) {
  cairo_surface_flush(s);
  const unsigned char* row = cairo_image_surface_get_data(s) + size_t(y) * cairo_image_surface_get_stride(s);
  const uint32_t v = reinterpret_cast<const uint32_t*>(row)[x];
  return {int(v >> 16 & 255), int(v >> 8 & 255), int(v & 255), int(v >> 24)};
}

}  // namespace

TEST(Icon, EverySizeIsSquareWithClearCornersAnOpaqueFaceAndLitDigits) {
  for (int size : {16, 22, 24, 32, 48, 64, 128, 256}) {
    SCOPED_TRACE(size);
    cairo_surface_t* icon = drawIcon(size);
    ASSERT_EQ(cairo_image_surface_get_width(icon), size);
    ASSERT_EQ(cairo_image_surface_get_height(icon), size);
    EXPECT_EQ(at(icon, 0, 0).a, 0);
    EXPECT_EQ(at(icon, size - 1, size - 1).a, 0);
    // The face between the glass and the keys: opaque and light.
    const Pixel face = at(icon, size * 36 / 64, size * 40 / 64);
    EXPECT_EQ(face.a, 255);
    EXPECT_GT(face.r, 150);
    // The middle bar of the 8 (segment g) is lit: green above red.
    const Pixel bar = at(icon, size * 41 / 64, size * 245 / 10 / 64);
    EXPECT_GT(bar.g, bar.r + 60);
    cairo_surface_destroy(icon);
  }
}
