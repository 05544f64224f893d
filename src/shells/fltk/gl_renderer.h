#pragma once
// Draws frames of the display model with OpenGL 1.1: the 23 pictures as
// textures, each uploaded once, when a frame first shows it; the quads of the
// shared frame geometry from one vertex array, one draw call per batch.
#include <string>
#include <vector>

#include "frontend/front_end.h"

class GlRenderer {
 public:
  // Loads the pictures of the set of scale 1 or 2 (all or none) from their
  // paths under folder and finds the blank font glyphs; false when a picture
  // is missing or unreadable, with its path (as pictureFile names it) in
  // missing. Needs a current GL context.
  bool initGraphics(const std::string& folder, int scale, std::string& missing);
  // Releases textures and lists (safe to call twice).
  void release();
  // Viewport over the whole client area, the fixed 840 x 620 logical space.
  static void resizeView(int width, int height);
  void render(const Frame& frame);
  static void clear();
  bool ready() const { return ready_; }

 private:
  bool loadTextures(const std::string& folder, int scale, std::string& missing);
  void bindPicture(int slot);

  bool ready_ = false;
  unsigned textures_[kPictureCount] = {};
  FrameGeometry geometry_;
  // Decoded pictures not yet handed to GL, by slot (empty once uploaded).
  std::vector<RgbPicture> waiting_;
};
