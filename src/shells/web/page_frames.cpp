// The hand-over of frames between the two threads and the page's side of
// drawing them: the renderer lives on the page's main thread, which calls
// the functions below through the bridge's exports.
#include "page_frames.h"

#include <algorithm>
#include <mutex>
#include <vector>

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
Frame shown;             // the frame the page shows: the canvas with its patches over it
Frame onCanvas;          // what the canvas itself holds
bool onCanvasValid = false;  // the canvas shows onCanvas
// What was drawn since start-up, for scripts (window.d328.frameStats).
double framesShown = 0, wholeFrames = 0, pixelsDrawn = 0, canvasFrames = 0;

// A few small rectangles of the Display view that change while the rest
// stands still (the cursor's blink, the clock's seconds) are shown by small
// 2D canvases over the WebGL canvas (the page's patches), drawn by the page
// from the same quads, pictures and colours. WebGL is not used then: the
// browser composites a changed WebGL canvas whole, and a software WebGL wakes
// its whole pool of threads for every draw; a patch costs what it covers.
constexpr int kMaxPatches = 4;
constexpr float kPatchMaxArea = 840 * 620 / 100;  // a patch covers at most 1 % of the picture
struct Patch {
  PixelRect rect;
  bool visible = false;
};
Patch patches[kMaxPatches];
FrameGeometry patchGeometry;
std::vector<float> patchQuads;

// The quads of the frame's glyphs inside canvas pixels r (origin bottom
// left), for the page's patch.
void buildPatchQuads(const Frame& frame, const PixelRect& r) {
  const int width = renderer.width(), height = renderer.height();
  const float sx = float(width) / 840, sy = float(height) / 620;
  const Area area{float(r.x) / sx - 1, float(height - r.y - r.height) / sy - 1, float(r.x + r.width) / sx + 1,
                  float(height - r.y) / sy + 1};
  patchGeometry.build(clippedFrame(frame, area));
  const std::vector<QuadVertex>& v = patchGeometry.vertices();
  const float left = float(r.x), top = float(height - r.y - r.height);
  patchQuads.clear();
  for (const DrawBatch& b : patchGeometry.batches())
    for (int q = b.firstQuad; q < b.firstQuad + b.quadCount && 4 * size_t(q) + 3 < v.size(); ++q) {
      const QuadVertex* c = &v[4 * size_t(q)];
      float s0 = c[0].s, s1 = c[0].s, t0 = c[0].t, t1 = c[0].t, x0 = c[0].x, x1 = c[0].x, y0 = c[0].y, y1 = c[0].y;
      for (int k = 1; k < 4; ++k) {
        s0 = std::min(s0, c[k].s), s1 = std::max(s1, c[k].s), t0 = std::min(t0, c[k].t), t1 = std::max(t1, c[k].t);
        x0 = std::min(x0, c[k].x), x1 = std::max(x1, c[k].x), y0 = std::min(y0, c[k].y), y1 = std::max(y1, c[k].y);
      }
      patchQuads.insert(patchQuads.end(), {float(b.slot), b.blend ? 1.0f : 0.0f, b.colour.r, b.colour.g, b.colour.b,
                                           s0, s1, t0, t1, x0 * sx - left, y0 * sy - top, x1 * sx - left,
                                           y1 * sy - top});
    }
}

void hidePatches() {
  for (int i = 0; i < kMaxPatches; ++i)
    if (patches[i].visible) {
      pageHidePatch(i);
      patches[i].visible = false;
    }
}

// Draws onCanvas whole, or the part of it given, and counts it.
void draw(const std::optional<Area>& part) {
  const double pixels = renderer.render(onCanvas, part);
  if (pixels <= 0) return;
  ++framesShown;
  ++canvasFrames;
  if (!part) ++wholeFrames;
  pixelsDrawn += pixels;
}

void drawWhole() {
  renderer.fitCanvas();
  onCanvas = shown;
  onCanvasValid = renderer.ready();
  hidePatches();
  draw(std::nullopt);
}

// Shows `shown` where it differs from the canvas through patches, when the
// differences are a few small rectangles: true then. Every patch whose
// rectangle holds no difference any more goes.
bool showThroughPatches(const std::vector<Area>& areas) {
  if (shown.view != FrameView::Display || areas.size() > size_t(kMaxPatches)) return false;
  PixelRect rects[kMaxPatches];
  for (size_t i = 0; i < areas.size(); ++i) {
    const Area& a = areas[i];
    if ((a.x1 - a.x0) * (a.y1 - a.y0) > kPatchMaxArea) return false;
    rects[i] = pixelsOf(a, renderer.width(), renderer.height(), 2);
  }
  bool taken[kMaxPatches] = {};
  int slotOf[kMaxPatches];
  for (size_t i = 0; i < areas.size(); ++i) {
    slotOf[i] = -1;
    for (int p = 0; p < kMaxPatches; ++p)
      if (patches[p].visible && !taken[p] && patches[p].rect == rects[i]) {
        slotOf[i] = p;
        taken[p] = true;
        break;
      }
  }
  bool changed = !areas.empty();
  for (int p = 0; p < kMaxPatches; ++p)
    if (patches[p].visible && !taken[p]) {
      pageHidePatch(p);
      patches[p].visible = false;
      changed = true;
    }
  for (size_t i = 0; i < areas.size(); ++i) {
    int p = slotOf[i];
    for (int q = 0; p < 0 && q < kMaxPatches; ++q)
      if (!taken[q] && !patches[q].visible) p = q;
    if (p < 0) return false;  // cannot happen: as many slots as rectangles
    taken[p] = true;
    const PixelRect& r = rects[i];
    buildPatchQuads(shown, r);
    // The page places a patch by its top left corner.
    pageShowPatch(p, r.x, renderer.height() - r.y - r.height, r.width, r.height, patchQuads.data(),
                  int(patchQuads.size() / 13));
    patches[p] = {r, true};
    pixelsDrawn += double(r.width) * r.height;
  }
  if (changed) ++framesShown;
  return true;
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

// Shows the frame handed over last: through patches where only a few small
// rectangles differ from the canvas, else the canvas drawn again where it
// differs (with a scissor) or whole.
void drawPostedFrame() {
  {
    std::lock_guard<std::mutex> lock(mutex);
    shown = pending;
    drawAsked = false;
  }
  if (!renderer.ready()) {
    onCanvasValid = false;
    return;
  }
  if (renderer.fitCanvas() || !onCanvasValid) {
    drawWhole();
    return;
  }
  const std::optional<std::vector<Area>> areas = changedAreas(onCanvas, shown);
  if (!areas) {
    drawWhole();
    return;
  }
  if (showThroughPatches(*areas)) return;
  const std::optional<Area> part = changedArea(onCanvas, shown);
  onCanvas = shown;
  hidePatches();
  if (part) draw(part);
}

// The canvas was resized (its pixels are gone): the picture again, whole.
void redrawWhole() { drawWhole(); }

// The browser took the WebGL context away; nothing is drawn until it comes back.
void loseContext() {
  renderer.lose();
  onCanvasValid = false;
  hidePatches();
}

// The context is back: its program, buffers and textures are made again and
// the picture drawn whole.
int restoreContext() {
  if (!renderer.restore()) return 0;
  drawWhole();
  return 1;
}

// Since start-up: frames shown, of them whole, pixels drawn, and frames
// drawn into the WebGL canvas (FrameStat).
double frameStat(int which) {
  switch (FrameStat(which)) {
    case FrameStat::Frames: return framesShown;
    case FrameStat::Whole: return wholeFrames;
    case FrameStat::Pixels: return pixelsDrawn;
    case FrameStat::Canvas: return canvasFrames;
  }
  return 0;
}
