#pragma once
// Draws frames of the display model with OpenGL 1.1: the 23 pictures as
// textures, each uploaded once, when a frame first shows it; the glyph
// strings of the terminal font and of the panel as textured quads in one
// vertex array per run of steps that share a texture, colour and blending, so
// that a full terminal screen (some 4000 glyphs) costs a few draw calls
// instead of one per glyph.
#include <vector>

#include "frontend/front_end.h"

class GlRenderer {
 public:
  // Loads the pictures (all or none) and builds the glyph lists; false when a
  // picture is missing or unreadable. Needs a current GL context.
  bool initGraphics();
  // Releases textures and lists (safe to call twice).
  void release();
  // Viewport over the whole client area, the fixed 840 x 620 logical space.
  static void resizeView(int width, int height);
  void render(const Frame& frame);
  static void clear();
  bool ready() const { return ready_; }

 private:
  // A corner of a glyph quad: texture and logical coordinates.
  struct Vertex {
    float s, t, x, y;
  };
  // The four corners of one glyph at the origin, and the glyph's advance.
  struct GlyphQuad {
    Vertex corner[4];
  };

  bool loadTextures();
  void bindPicture(int slot);
  void buildGlyphQuads();
  void appendGlyphs(const DrawStep& s);
  void drawVertices();
  void drawTiles(const DrawStep& s);

  bool ready_ = false;
  unsigned textures_[kPictureCount] = {};
  GlyphQuad fontQuads_[256] = {};
  GlyphQuad panelQuads_[64] = {};
  // Font glyphs whose texels are all black: drawn with additive blending they
  // add nothing, so their quads are left out.
  bool fontGlyphBlank_[256] = {};
  std::vector<Vertex> vertices_;
  // Decoded pictures not yet handed to GL, by slot (empty once uploaded).
  std::vector<RgbPicture> waiting_;
};
