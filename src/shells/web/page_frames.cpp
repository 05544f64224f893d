// The hand-over of frames between the two threads and the page's side of
// drawing them: the renderer lives on the page's main thread, which calls
// the exports below.
#include "page_frames.h"

#include <emscripten.h>

#include <mutex>

#include "frontend/front_end.h"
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
  if (ask) MAIN_THREAD_ASYNC_EM_ASM({ Module._d328_draw(); });
}

extern "C" {

// Creates the WebGL context on the page's canvas and the textures from the
// page's decoded pictures; 0 when WebGL is not available.
EMSCRIPTEN_KEEPALIVE int d328_start_renderer() { return renderer.init("#screen") ? 1 : 0; }

// Draws the frame handed over last: the rectangle where it differs from the
// one on the canvas, or the whole picture.
EMSCRIPTEN_KEEPALIVE void d328_draw() {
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
EMSCRIPTEN_KEEPALIVE void d328_redraw() { drawWhole(); }

// The browser took the WebGL context away; nothing is drawn until it comes back.
EMSCRIPTEN_KEEPALIVE void d328_context_lost() {
  renderer.lose();
  onCanvasValid = false;
}

// The context is back: its program, buffers and textures are made again and
// the picture drawn whole.
EMSCRIPTEN_KEEPALIVE int d328_context_restored() {
  if (!renderer.restore()) return 0;
  drawWhole();
  return 1;
}

// Frames drawn, of them whole, and pixels drawn since start-up.
EMSCRIPTEN_KEEPALIVE double d328_frame_stat(int which) {
  return which == int(FrameStat::Frames) ? framesDrawn : which == int(FrameStat::Whole) ? wholeFrames : pixelsDrawn;
}

}  // extern "C"
