// Arbitrary bytes as a picture file: the bitmap decoder accepts an
// uncompressed 24- or 32-bit bitmap whose rows it holds in full and refuses
// anything else. A picture it accepts has its size within bounds and three
// bytes a pixel; the blank-glyph check then reads it as a font sheet and
// over rectangles from the first bytes, around the picture's edges too.
#include "frontend/front_end.h"
#include "fuzz_checks.h"
#include "fuzz_target.h"

D328_FUZZ_TARGET(bmp_picture) {
  if (size > (1u << 20)) return 0;
  RgbPicture p;
  if (!decodeBmp(data, size, p)) return 0;
  fuzzCheck(p.width > 0 && p.height > 0 && p.width <= kBmpMaxSide && p.height <= kBmpMaxSide);
  fuzzCheck(p.rgb.size() == 3 * static_cast<size_t>(p.width) * static_cast<size_t>(p.height));
  FrameGeometry geometry;
  geometry.markBlankFontGlyphs(p);
  // Texture coordinates from -1 to 1.55 in steps of 0.01.
  auto coordinate = [&](size_t k) { return k < size ? data[k] / 100.0f - 1.0f : 0.5f; };
  (void)blackUnder(p, coordinate(size - 1), coordinate(size - 2), coordinate(size - 3), coordinate(size - 4));
  return 0;
}
