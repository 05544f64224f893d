/*
 * Builds a whole bitmap in memory and writes it with one call, and cuts a tile from a larger
 * picture by painting that picture, shifted, onto a new surface. Neither function destroys the
 * surface it is given, and the caller owns the new tile.
 */
#include "bmp_writer.h"

#include <cstdint>
#include <cstdio>
#include <vector>

namespace {

void put16(std::vector<uint8_t>& b, uint16_t v) {
  b.push_back(v & 255);
  b.push_back(v >> 8);
}
void put32(std::vector<uint8_t>& b, uint32_t v) {
  for (int i = 0; i < 4; ++i) b.push_back((v >> (8 * i)) & 255);
}

}  // namespace

bool writeBmp(cairo_surface_t* s, const std::string& path) {
  // Pending drawing has to reach the pixel memory before it is read directly.
  cairo_surface_flush(s);
  const int w = cairo_image_surface_get_width(s), h = cairo_image_surface_get_height(s);
  const int stride = cairo_image_surface_get_stride(s);
  const unsigned char* data = cairo_image_surface_get_data(s);
  // Rows are padded to a multiple of four bytes: w = 5 gives 15, rounded up to 16, so one zero
  // follows the pixels.
  const int rowBytes = (w * 3 + 3) & ~3;
  std::vector<uint8_t> b;
  b.reserve(54 + rowBytes * h);
  b.push_back('B');
  b.push_back('M');
  put32(b, 54 + rowBytes * h);
  put32(b, 0);
  put32(b, 54);
  put32(b, 40);  // BITMAPINFOHEADER
  put32(b, w);
  put32(b, h);  // positive: rows bottom-up
  put16(b, 1);
  put16(b, 24);
  put32(b, 0);  // no compression
  put32(b, rowBytes * h);
  put32(b, 2835);
  put32(b, 2835);
  put32(b, 0);
  put32(b, 0);
  for (int y = h - 1; y >= 0; --y) {
    const uint32_t* row = reinterpret_cast<const uint32_t*>(data + y * stride);
    for (int x = 0; x < w; ++x) {
      uint32_t p = row[x];  // premultiplied ARGB; the pictures are opaque
      b.push_back(p & 255);
      b.push_back((p >> 8) & 255);
      b.push_back((p >> 16) & 255);
    }
    for (int pad = w * 3; pad < rowBytes; ++pad) b.push_back(0);
  }
  FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) return false;
  const bool ok = std::fwrite(b.data(), 1, b.size(), f) == b.size();
  // The close comes first in the test so that it also runs after a short write; buffered bytes may
  // fail to reach the disk only here.
  return std::fclose(f) == 0 && ok;
}

cairo_surface_t* cutTile(cairo_surface_t* picture, int x, int y, bool rightColumn, int scale) {
  const double side = 256.0 * scale;
  cairo_surface_t* tile = cairo_image_surface_create(CAIRO_FORMAT_RGB24, int(side), int(side));
  cairo_t* cr = cairo_create(tile);
  if (rightColumn) {
    const double shown = side * 0.98;
    // At scale 1 shown is 250.88, so the tile's 256 columns are squeezed into 5.12 to 256, which
    // is s from 0.02 to 1.
    cairo_translate(cr, side - shown, 0);
    cairo_scale(cr, shown / side, 1);
  }
  cairo_set_source_surface(cr, picture, -x * scale, -y * scale);
  cairo_pattern_set_extend(cairo_get_source(cr), CAIRO_EXTEND_PAD);
  cairo_paint(cr);
  cairo_destroy(cr);
  return tile;
}
