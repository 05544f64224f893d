#pragma once
// A frame of the display model as textured quads, the same for every
// renderer: the six tiles of a picture and the glyphs of the terminal font
// and of the panel, with their texture coordinates in the 840 x 620 logical
// space. Consecutive glyph steps drawn alike (same glyph set, colour and
// blending) share one batch, so that a full terminal screen (some 4000
// glyphs) costs a few draw calls.
#include <vector>

#include "frontend/frame.h"

constexpr float kLogicalWidth = 840, kLogicalHeight = 620;

// A corner of a quad: texture and logical coordinates. Four corners a quad,
// in the order bottom left, bottom right, top right, top left.
struct QuadVertex {
  float s, t, x, y;
};

// Quads first .. first + count - 1 (of the frame's vertices, four a quad)
// drawn with one texture, colour and blending.
struct DrawBatch {
  int slot = 0;
  bool blend = false;
  Colour colour{1, 1, 1};
  int firstQuad = 0;
  int quadCount = 0;
};

class FrameGeometry {
 public:
  FrameGeometry();
  // Finds the font glyphs whose texels are all black: drawn with additive
  // blending they add nothing, so their quads are left out.
  void markBlankFontGlyphs(const RgbPicture& font);
  // The batches and quads of a frame (the previous frame's are replaced).
  void build(const Frame& frame);
  const std::vector<DrawBatch>& batches() const { return batches_; }
  const std::vector<QuadVertex>& vertices() const { return vertices_; }

 private:
  struct GlyphQuad {
    QuadVertex corner[4];
  };
  void appendGlyphs(const DrawStep& s);
  void appendTiles(const DrawStep& s);

  GlyphQuad fontQuads_[256] = {};
  GlyphQuad panelQuads_[64] = {};
  bool fontGlyphBlank_[256] = {};
  std::vector<DrawBatch> batches_;
  std::vector<QuadVertex> vertices_;
};
