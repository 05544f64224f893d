#pragma once
// Draws frames of the display model with OpenGL 1.1: the 23 pictures as
// textures, the glyphs of the terminal font and of the panel as display lists.
#include "ui/display_model.h"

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
  bool loadTextures();
  void buildGlyphLists();
  void drawGlyphs(const DrawStep& s);
  void drawTiles(const DrawStep& s);

  bool ready_ = false;
  unsigned textures_[kPictureCount] = {};
  unsigned fontLists_ = 0;
  unsigned panelLists_ = 0;
};
