// The hand-over of frames between the two threads and the page's side of
// drawing them: the renderer lives on the page's main thread, which calls
// the functions below through the bridge's exports.
#include "page_frames.h"

#include <mutex>

#include "frontend/front_end.h"
#include "page_bridge.h"
#include "page_protocol.h"
#include "webgl_renderer.h"

namespace {

std::mutex mutex;
Frame pending;          // the frame handed over last
bool drawAsked = false; // the page was asked to draw it and has not yet

// The page's main thread only.
WebGlRenderer renderer;
Frame onCanvas;
bool onCanvasValid = false;  // the canvas shows onCanvas
// What was drawn since start-up, for scripts (window.d328.frameStats).
double framesDrawn = 0, wholeFrames = 0, pixelsDrawn = 0;

// Draws onCanvas whole, or the part of it given, and counts it.
void draw(const std::optional<Area>& part) {
  const double pixels = renderer.render(onCanvas, part);
  if (pixels <= 0) return;
  ++framesDrawn;
  if (!part) ++wholeFrames;
  pixelsDrawn += pixels;
}

void drawWhole() {
  renderer.fitCanvas();
  onCanvasValid = renderer.ready();
  draw(std::nullopt);
}

}  // namespace

void postFrame(const Frame& frame) {
  bool ask;
  {
    std::lock_guard<std::mutex> lock(mutex);
    pending = frame;
    ask = !drawAsked;
    drawAsked = true;
  }
  if (ask) askPageToDraw();
}

// Creates the WebGL context on the page's canvas and the textures from the
// page's decoded pictures; 0 when WebGL is not available.
int startRenderer() { return renderer.init("#screen") ? 1 : 0; }

// Draws the frame handed over last: the rectangle where it differs from the
// one on the canvas, or the whole picture.
void drawPostedFrame() {
  Frame next;
  {
    std::lock_guard<std::mutex> lock(mutex);
    next = pending;
    drawAsked = false;
  }
  if (!renderer.ready()) {
    onCanvas = std::move(next);
    onCanvasValid = false;
    return;
  }
  std::optional<Area> part;
  if (!renderer.fitCanvas() && onCanvasValid) {
    if (next == onCanvas) return;
    part = changedArea(onCanvas, next);
  }
  onCanvas = std::move(next);
  if (part)
    draw(part);
  else
    drawWhole();
}

// The canvas was resized (its pixels are gone): the picture again, whole.
void redrawWhole() { drawWhole(); }

// The browser took the WebGL context away; nothing is drawn until it comes back.
void loseContext() {
  renderer.lose();
  onCanvasValid = false;
}

// The context is back: its program, buffers and textures are made again and
// the picture drawn whole.
int restoreContext() {
  if (!renderer.restore()) return 0;
  drawWhole();
  return 1;
}

// Frames drawn, of them whole, and pixels drawn since start-up.
double frameStat(int which) {
  return which == int(FrameStat::Frames) ? framesDrawn : which == int(FrameStat::Whole) ? wholeFrames : pixelsDrawn;
}
