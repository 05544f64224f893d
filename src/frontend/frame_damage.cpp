// The changed rectangle of two frames and its window pixels.
#include "frontend/frame_damage.h"
#include "frontend/front_end.h"

#include <algorithm>
#include <cmath>

namespace {

// Glyph quads: a font glyph is 16 wide and reaches 23 units down (the cursor
// shapes), a panel glyph is 32 x 32; a glowing line is drawn a second time one
// unit to the right, which its own step covers.
constexpr float kFontWidth = 16, kFontHeight = 24, kPanelSize = 32;

Area unite(const Area& a, const Area& b) {
  return {std::min(a.x0, b.x0), std::min(a.y0, b.y0), std::max(a.x1, b.x1), std::max(a.y1, b.y1)};
}

}  // namespace

Area stepArea(const DrawStep& s) {
  const bool font = s.set == GlyphSet::Font;
  const float advance = font ? kFontAdvance : kPanelAdvance;
  const float width = font ? kFontWidth : kPanelSize, height = font ? kFontHeight : kPanelSize;
  const int n = std::max(s.count, 1);
  return {s.x, s.y, s.x + advance * float(n - 1) + width, s.y + height};
}

std::optional<Area> changedArea(const Frame& before, const Frame& after) {
  if (before.view != after.view || before.steps.size() != after.steps.size()) return std::nullopt;
  std::optional<Area> area;
  for (size_t i = 0; i < after.steps.size(); ++i) {
    const DrawStep& a = before.steps[i];
    const DrawStep& b = after.steps[i];
    if (a == b) continue;
    if (a.kind != DrawStep::Kind::Glyphs || b.kind != DrawStep::Kind::Glyphs) return std::nullopt;
    const Area both = unite(stepArea(a), stepArea(b));
    area = area ? unite(*area, both) : both;
  }
  return area;
}

PixelRect pixelsOf(const Area& a, int width, int height, int margin) {
  const float sx = float(width) / 840, sy = float(height) / 620;
  const int left = std::clamp(int(std::floor(a.x0 * sx)) - margin, 0, width);
  const int right = std::clamp(int(std::ceil(a.x1 * sx)) + margin, 0, width);
  const int top = std::clamp(int(std::floor(a.y0 * sy)) - margin, 0, height);
  const int bottom = std::clamp(int(std::ceil(a.y1 * sy)) + margin, 0, height);
  return {left, height - bottom, right - left, bottom - top};
}
