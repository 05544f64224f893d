// The quads of a frame: glyph quads built once, laid out one advance apart;
// tiles placed at their step's origin.
#include "frontend/frame_geometry.h"

#include <algorithm>

#include "frontend/front_end.h"

// A font glyph is 16 x 16 units from cell (i mod 16, i div 16) of the font
// picture, using 0.06 of the cell's 0.0625; the two cursor shapes squeeze the
// cells of glyphs 254 and 253 into a bar under the character. A panel glyph
// is 32 x 32 units from cell (j mod 8, j div 8).
FrameGeometry::FrameGeometry() {
  for (int i = 0; i < 256; ++i) {
    const bool cursor = i >= 254;
    const int cell = cursor ? 15 * 16 + (254 - (i - 254)) % 16 : i;
    const float s0 = float(cell % 16) / 16, t0 = 1 - float(cell / 16) / 16;
    if (!cursor)
      fontQuads_[i] = {{{s0, t0 - 0.06f, 0, 16},
                        {s0 + 0.06f, t0 - 0.06f, 16, 16},
                        {s0 + 0.06f, t0, 16, 0},
                        {s0, t0, 0, 0}}};
    else
      fontQuads_[i] = {{{s0, t0 - 0.061f, 0, 23},
                        {s0 + 0.06f, t0 - 0.06f, 16, 23},
                        {s0 + 0.06f, t0, 16, 18},
                        {s0, t0, 0, 18}}};
  }
  for (int j = 0; j < 64; ++j) {
    const float s0 = float(j % 8) / 8, t0 = 1 - float(j / 8) / 8;
    panelQuads_[j] = {{{s0, t0 - 0.125f, 0, 32},
                       {s0 + 0.125f, t0 - 0.125f, 32, 32},
                       {s0 + 0.125f, t0 - 0.002f, 32, 0},
                       {s0, t0 - 0.002f, 0, 0}}};
  }
  vertices_.reserve(4 * 80 * 52);
}

void FrameGeometry::markBlankFontGlyphs(const RgbPicture& font) {
  for (int g = 0; g < 256; ++g) {
    const QuadVertex* c = fontQuads_[g].corner;
    fontGlyphBlank_[g] = blackUnder(font, std::min(c[0].s, c[1].s), std::max(c[0].s, c[1].s),
                                    std::min({c[0].t, c[1].t, c[2].t}), std::max({c[0].t, c[1].t, c[2].t}));
  }
}

// The glyphs of one step laid out one advance apart from (x, y). Glyph numbers
// outside the set are drawn as glyph 0.
void FrameGeometry::appendGlyphs(const DrawStep& s) {
  const bool font = s.set == GlyphSet::Font;
  const GlyphQuad* quads = font ? fontQuads_ : panelQuads_;
  const int limit = font ? 256 : 64;
  const float advance = font ? kFontAdvance : kPanelAdvance;
  for (int i = 0; i < s.count; ++i) {
    const int g = s.glyphs[i] >= 0 && s.glyphs[i] < limit ? s.glyphs[i] : 0;
    if (font && s.blend && fontGlyphBlank_[g]) continue;
    const float x = s.x + advance * float(i), y = s.y;
    for (const QuadVertex& c : quads[g].corner) vertices_.push_back({c.s, c.t, c.x + x, c.y + y});
  }
}

// Each tile is a batch of its own: its picture is its texture.
void FrameGeometry::appendTiles(const DrawStep& s) {
  for (int i = 0; i < 6; ++i) {
    const TileGeometry& g = kTileGeometry[i];
    const int first = int(vertices_.size() / 4);
    vertices_.push_back({g.s0, g.tBottom, s.x + g.x0, s.y + g.y1});
    vertices_.push_back({g.s1, g.tBottom, s.x + g.x1, s.y + g.y1});
    vertices_.push_back({g.s1, g.tTop, s.x + g.x1, s.y + g.y0});
    vertices_.push_back({g.s0, g.tTop, s.x + g.x0, s.y + g.y0});
    batches_.push_back({s.tiles[i], s.blend, s.colour, first, 1});
  }
}

namespace {

bool sameState(const DrawStep& a, const DrawStep& b) {
  return a.kind == DrawStep::Kind::Glyphs && b.kind == DrawStep::Kind::Glyphs && a.set == b.set &&
         a.blend == b.blend && a.colour == b.colour;
}

}  // namespace

void FrameGeometry::build(const Frame& frame) {
  batches_.clear();
  vertices_.clear();
  const std::vector<DrawStep>& steps = frame.steps;
  for (size_t i = 0; i < steps.size();) {
    const DrawStep& s = steps[i];
    if (s.kind == DrawStep::Kind::Tiles) {
      appendTiles(s);
      ++i;
      continue;
    }
    const int first = int(vertices_.size() / 4);
    for (; i < steps.size() && sameState(steps[i], s); ++i) appendGlyphs(steps[i]);
    const int count = int(vertices_.size() / 4) - first;
    batches_.push_back({s.set == GlyphSet::Font ? kSlotFont : kSlotPanelGlyphs, s.blend, s.colour, first, count});
  }
}
