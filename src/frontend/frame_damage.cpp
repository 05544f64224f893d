// The changed rectangle of two frames and its window pixels.
#include "frontend/frame_damage.h"
#include "frontend/front_end.h"

#include <algorithm>
#include <cmath>
#include <vector>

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

namespace {

// The glyphs i0..i1 of a glyph step (0 <= i0 <= i1 < its count).
Area glyphSpanArea(const DrawStep& s, int i0, int i1) {
  const bool font = s.set == GlyphSet::Font;
  const float advance = font ? kFontAdvance : kPanelAdvance;
  const float width = font ? kFontWidth : kPanelSize, height = font ? kFontHeight : kPanelSize;
  return {s.x + advance * float(i0), s.y, s.x + advance * float(i1) + width, s.y + height};
}

// Where two glyph steps differ: the glyphs that changed when only glyphs
// did, or both steps whole.
Area stepChange(const DrawStep& a, const DrawStep& b) {
  if (a.set != b.set || a.x != b.x || a.y != b.y || a.colour != b.colour || a.blend != b.blend || a.count != b.count)
    return unite(stepArea(a), stepArea(b));
  int first = -1, last = -1;
  for (int i = 0; i < a.count; ++i)
    if (a.glyphs[i] != b.glyphs[i]) {
      if (first < 0) first = i;
      last = i;
    }
  return first < 0 ? stepArea(a) : glyphSpanArea(a, first, last);
}

bool overlap(const Area& a, const Area& b) { return a.x0 < b.x1 && b.x0 < a.x1 && a.y0 < b.y1 && b.y0 < a.y1; }

}  // namespace

std::optional<std::vector<Area>> changedAreas(const Frame& before, const Frame& after) {
  if (before.view != after.view || before.steps.size() != after.steps.size()) return std::nullopt;
  std::vector<Area> areas;
  for (size_t i = 0; i < after.steps.size(); ++i) {
    const DrawStep& a = before.steps[i];
    const DrawStep& b = after.steps[i];
    if (a == b) continue;
    if (a.kind != DrawStep::Kind::Glyphs || b.kind != DrawStep::Kind::Glyphs) return std::nullopt;
    Area area = stepChange(a, b);
    // Rectangles that overlap become one (a glowing line's two steps).
    for (size_t j = 0; j < areas.size();)
      if (overlap(areas[j], area)) {
        area = unite(areas[j], area);
        areas.erase(areas.begin() + long(j));
        j = 0;
      } else {
        ++j;
      }
    areas.push_back(area);
  }
  return areas;
}

Frame clippedFrame(const Frame& frame, const Area& area) {
  Frame out;
  out.view = frame.view;
  for (const DrawStep& s : frame.steps) {
    if (s.kind != DrawStep::Kind::Glyphs) {
      out.steps.push_back(s);
      continue;
    }
    int first = -1, last = -1;
    for (int i = 0; i < s.count; ++i)
      if (overlap(glyphSpanArea(s, i, i), area)) {
        if (first < 0) first = i;
        last = i;
      }
    if (first < 0) continue;
    DrawStep cut = s;
    const float advance = s.set == GlyphSet::Font ? kFontAdvance : kPanelAdvance;
    cut.x = s.x + advance * float(first);
    cut.count = last - first + 1;
    cut.glyphs = {};
    std::copy(s.glyphs.begin() + first, s.glyphs.begin() + last + 1, cut.glyphs.begin());
    out.steps.push_back(cut);
  }
  return out;
}

PixelRect pixelsOf(const Area& a, int width, int height, int margin) {
  const float sx = float(width) / 840, sy = float(height) / 620;
  const int left = std::clamp(int(std::floor(a.x0 * sx)) - margin, 0, width);
  const int right = std::clamp(int(std::ceil(a.x1 * sx)) + margin, 0, width);
  const int top = std::clamp(int(std::floor(a.y0 * sy)) - margin, 0, height);
  const int bottom = std::clamp(int(std::ceil(a.y1 * sy)) + margin, 0, height);
  return {left, height - bottom, right - left, bottom - top};
}
