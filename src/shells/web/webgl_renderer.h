#pragma once
// Draws frames of the display model with WebGL 1: the quads of the shared
// frame geometry as indexed triangles in one buffer, a batch a draw call,
// the 23 pictures as textures made from the page's images.
#include <vector>

#include "frontend/front_end.h"

class WebGlRenderer {
 public:
  // Creates the context on the page's canvas and the textures; false when
  // WebGL is not available.
  bool init(const char* canvasSelector);
  // Draws the whole frame into the canvas (the page shows it when the
  // machine gives the page its turn).
  void render(const Frame& frame);
  void clear();
  bool ready() const { return ready_; }

 private:
  void resizeToCanvas();

  bool ready_ = false;
  unsigned program_ = 0, vertexBuffer_ = 0, indexBuffer_ = 0;
  int colourLocation_ = -1;
  unsigned textures_[kPictureCount] = {};
  FrameGeometry geometry_;
  int width_ = 0, height_ = 0;
};
