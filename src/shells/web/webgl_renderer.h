#pragma once
// Draws frames of the display model with WebGL 1 on the page's main thread:
// the quads of the shared frame geometry as indexed triangles in one buffer,
// a batch a draw call, the 23 pictures as textures made from the page's
// images. A lost context is made again when the browser gives it back.
#include <optional>
#include <vector>

#include "frontend/front_end.h"

class WebGlRenderer {
 public:
  // Creates the context on the page's canvas and its resources; false when
  // WebGL is not available.
  bool init(const char* canvasSelector);
  // Fits the viewport to the canvas; true when its size changed (the
  // canvas's pixels are gone then).
  bool fitCanvas();
  // Draws the frame into the canvas, or only the part of it inside `part`
  // (logical units, drawn through a scissor; the rest of the canvas keeps
  // what it shows). An empty frame is black. Returns how many pixels were
  // drawn (0 with no context).
  double render(const Frame& frame, const std::optional<Area>& part);
  // The context was lost: nothing is drawn. restore makes the program, the
  // buffers and the textures again once it is back.
  void lose() { ready_ = false; }
  bool restore();
  bool ready() const { return ready_; }
  int width() const { return width_; }
  int height() const { return height_; }

 private:
  bool makeResources();
  void drawSteps(const Frame& frame);

  bool ready_ = false;
  int context_ = 0;
  unsigned program_ = 0, vertexBuffer_ = 0, indexBuffer_ = 0;
  int colourLocation_ = -1;
  unsigned textures_[kPictureCount] = {};
  FrameGeometry geometry_;
  int width_ = 0, height_ = 0;
};
