// The page's icons: the plain one square with clear corners, its face opaque
// and its digits and lamps lit; the maskable one the face to every edge with
// nothing but the face outside the circle a mask keeps; the manifest's
// colours those of the picture.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>

#include "palette.h"
#include "pictures.h"

namespace {

struct Pixel {
  int r, g, b, a;
  bool operator==(const Pixel&) const = default;
};

// Pixel (x, y) of an ARGB32 surface (premultiplied, as Cairo keeps it).
Pixel at(cairo_surface_t* s, int x, int y) {
  cairo_surface_flush(s);
  const unsigned char* row = cairo_image_surface_get_data(s) + size_t(y) * cairo_image_surface_get_stride(s);
  const uint32_t v = reinterpret_cast<const uint32_t*>(row)[x];
  return {int(v >> 16 & 255), int(v >> 8 & 255), int(v & 255), int(v >> 24)};
}

// The pixel at (x, y) of the 64-unit drawing.
Pixel unit(cairo_surface_t* s, double x, double y) {
  const int size = cairo_image_surface_get_width(s);
  return at(s, int(x * size / 64), int(y * size / 64));
}

Pixel opaque(Rgb c) { return {int(std::lround(c.r * 255)), int(std::lround(c.g * 255)), int(std::lround(c.b * 255)), 255}; }

std::string hex(Rgb c) {
  char s[8];
  std::snprintf(s, sizeof s, "#%02x%02x%02x", int(std::lround(c.r * 255)), int(std::lround(c.g * 255)),
                int(std::lround(c.b * 255)));
  return s;
}

}  // namespace

TEST(WebIcon, PlainIconIsSquareWithClearCornersAFaceTheDigitsAndTheLamps) {
  for (int size : {32, 192, 512}) {
    SCOPED_TRACE(size);
    cairo_surface_t* icon = drawWebIcon(size, false);
    ASSERT_EQ(cairo_image_surface_get_width(icon), size);
    ASSERT_EQ(cairo_image_surface_get_height(icon), size);
    EXPECT_EQ(at(icon, 0, 0).a, 0);
    EXPECT_EQ(at(icon, size - 1, 0).a, 0);
    EXPECT_EQ(at(icon, size - 1, size - 1).a, 0);
    // The face between the glass and the lamps, and beside the lamps.
    EXPECT_EQ(unit(icon, 32, 39), opaque(kPanelFace));
    EXPECT_EQ(unit(icon, 5, 47), opaque(kPanelFace));
    // The glass between the two lines of digits is dark.
    const Pixel glass = unit(icon, 10, 23.8);
    EXPECT_LT(glass.r + glass.g + glass.b, 120);
    cairo_surface_destroy(icon);
  }
  for (int size : {192, 512}) {
    SCOPED_TRACE(size);
    cairo_surface_t* icon = drawWebIcon(size, false);
    // The middle bar of the 8 in 3628800 (fourth column) is lit green.
    const Pixel bar = unit(icon, 11 + 3 * 6 + 0.42 * 7.2, 25 + 0.42 * 10);
    EXPECT_GT(bar.g, 200);
    EXPECT_GT(bar.g, bar.r + 60);
    // The lamps shine red, yellow and green at their centres' right.
    const Pixel red = unit(icon, 20, 47), yellow = unit(icon, 34, 47), green = unit(icon, 48, 47);
    EXPECT_GT(red.r, red.g + 80);
    EXPECT_GT(yellow.r, yellow.b + 80);
    EXPECT_GT(yellow.g, yellow.b + 80);
    EXPECT_GT(green.g, green.r + 80);
    cairo_surface_destroy(icon);
  }
}

TEST(WebIcon, MaskableIconHasOnlyTheFaceOutsideTheSafeCircle) {
  for (int size : {192, 512}) {
    SCOPED_TRACE(size);
    cairo_surface_t* icon = drawWebIcon(size, true);
    const Pixel face = opaque(kPanelFace);
    const double safe = 0.4 * size, middle = size / 2.0;
    int outside = 0, differing = 0;
    for (int y = 0; y < size; ++y) {
      for (int x = 0; x < size; ++x) {
        if (std::hypot(x + 0.5 - middle, y + 0.5 - middle) <= safe) continue;
        ++outside;
        if (!(at(icon, x, y) == face)) ++differing;
      }
    }
    EXPECT_GT(outside, size * size * 2 / 5);  // 1 - 0.16 pi of the square
    EXPECT_EQ(differing, 0);
    // Inside it: the glass, dark, above the middle.
    const Pixel glass = at(icon, size / 2, size * 30 / 100);
    EXPECT_LT(glass.r + glass.g + glass.b, 120);
    cairo_surface_destroy(icon);
  }
}

TEST(WebIcon, ManifestColoursAreThePicturesFaceAndGlass) {
  std::ifstream in(D328_WEB_MANIFEST);
  ASSERT_TRUE(in) << D328_WEB_MANIFEST;
  std::stringstream text;
  text << in.rdbuf();
  const std::string manifest = text.str();
  std::smatch m;
  ASSERT_TRUE(std::regex_search(manifest, m, std::regex("\"theme_color\": \"(#[0-9a-f]{6})\"")));
  EXPECT_EQ(m[1].str(), hex(kPanelFace));
  ASSERT_TRUE(std::regex_search(manifest, m, std::regex("\"background_color\": \"(#[0-9a-f]{6})\"")));
  EXPECT_EQ(m[1].str(), hex(kIndicatorGlass));
}
