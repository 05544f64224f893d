// The blank-glyph check on a decoded picture.
#include "frontend/front_end.h"

#include <algorithm>
#include <cmath>

// The bounds are fractions of the picture, widened by a texel and clamped: width 64 with s 0.25 to
// 0.5 checks columns 15 to 33. An empty picture counts as black.
bool blackUnder(const RgbPicture& p, float s0, float s1, float t0, float t1) {
  if (p.width <= 0 || p.height <= 0) return true;
  const int x0 = std::max(int(std::floor(s0 * p.width)) - 1, 0);
  const int x1 = std::min(int(std::ceil(s1 * p.width)) + 1, p.width - 1);
  const int y0 = std::max(int(std::floor(t0 * p.height)) - 1, 0);
  const int y1 = std::min(int(std::ceil(t1 * p.height)) + 1, p.height - 1);
  for (int y = y0; y <= y1; ++y)
    for (int x = x0; x <= x1; ++x) {
      // Widening to size_t first keeps the index from overflowing int.
      const unsigned char* px = &p.rgb[(size_t(y) * p.width + x) * 3];
      if (px[0] | px[1] | px[2]) return false;
    }
  return true;
}
