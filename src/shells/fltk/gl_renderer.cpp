// Frames of the display model drawn with OpenGL 1.1: the pictures as
// textures and the glyphs as display lists.
#include "gl_renderer.h"

#include <FL/Fl_BMP_Image.H>
#include <FL/gl.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <vector>

namespace {

constexpr double kLogicalWidth = 840, kLogicalHeight = 620;

void orthographic() {
  glMatrixMode(GL_PROJECTION);
  glLoadIdentity();
  glOrtho(0, kLogicalWidth, kLogicalHeight, 0, -1, 1);
  glMatrixMode(GL_MODELVIEW);
  glLoadIdentity();
}

using Picture = RgbPicture;

// The pictures are read directly when they are plain 24- or 32-bit bitmaps
// (much faster than the toolkit's reader); any other bitmap goes through the
// toolkit's reader.
bool loadPicture(const char* path, Picture& out) {
  if (!path || !*path) return false;
  if (FILE* f = std::fopen(path, "rb"))
    std::fclose(f);
  else
    return false;
  if (readBmp(path, out)) return true;
  Fl_BMP_Image image(path);
  const int w = image.w(), h = image.h(), d = image.d();
  if (image.fail() || w <= 0 || h <= 0 || d < 3 || !image.data() || !image.data()[0]) return false;
  const unsigned char* data = reinterpret_cast<const unsigned char*>(image.data()[0]);
  const int rowBytes = image.ld() ? image.ld() : w * d;
  out.width = w;
  out.height = h;
  out.rgb.resize(size_t(w) * h * 3);
  for (int y = 0; y < h; ++y) {
    const unsigned char* src = data + size_t(h - 1 - y) * rowBytes;
    unsigned char* dst = out.rgb.data() + size_t(y) * w * 3;
    for (int x = 0; x < w; ++x)
      for (int c = 0; c < 3; ++c) dst[3 * x + c] = src[d * x + c];
  }
  return true;
}

}  // namespace

bool GlRenderer::loadTextures() {
  // All pictures or none: the first that cannot be loaded stops the loading.
  std::vector<Picture> pictures(kPictureCount);
  for (int slot = 0; slot < kPictureCount; ++slot)
    if (!loadPicture(kPictureFiles[slot], pictures[slot])) return false;
  glGenTextures(kPictureCount, textures_);
  for (int slot = 0; slot < kPictureCount; ++slot) {
    glBindTexture(GL_TEXTURE_2D, textures_[slot]);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    if (slot == kSlotFont) {
      // Glyphs at the font picture's edges blend with the black border, not
      // with the glyphs on the opposite edge.
      glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP);
      glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP);
    }
  }
  buildGlyphQuads();
  for (int g = 0; g < 256; ++g) {
    const Vertex* c = fontQuads_[g].corner;
    fontGlyphBlank_[g] = blackUnder(pictures[kSlotFont], std::min(c[0].s, c[1].s), std::max(c[0].s, c[1].s),
                                    std::min({c[0].t, c[1].t, c[2].t}), std::max({c[0].t, c[1].t, c[2].t}));
  }
  waiting_ = std::move(pictures);
  return true;
}

// A picture goes to GL the first time a frame shows it: the first frame
// needs only a few of them, and the keyboard's pictures wait until the
// keyboard is shown. The decoded picture is dropped once uploaded.
void GlRenderer::bindPicture(int slot) {
  glBindTexture(GL_TEXTURE_2D, textures_[slot]);
  Picture& p = waiting_[slot];
  if (p.rgb.empty()) return;
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGB, p.width, p.height, 0, GL_RGB, GL_UNSIGNED_BYTE, p.rgb.data());
  p = Picture{};
}

// The glyph quads: a font glyph is 16 x 16 units from cell (i mod 16, i div
// 16) of the font picture, using 0.06 of the cell's 0.0625; the two cursor
// shapes squeeze the cells of glyphs 254 and 253 into a bar under the
// character. A panel glyph is 32 x 32 units from cell (j mod 8, j div 8).
void GlRenderer::buildGlyphQuads() {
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
}

bool GlRenderer::initGraphics() {
  if (!loadTextures()) return false;
  glClearColor(0, 0, 0, 0);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE);
  glShadeModel(GL_SMOOTH);
  glEnable(GL_TEXTURE_2D);
  glEnableClientState(GL_VERTEX_ARRAY);
  glEnableClientState(GL_TEXTURE_COORD_ARRAY);
  orthographic();
  vertices_.reserve(4 * 80 * 52);
  ready_ = true;
  return true;
}

void GlRenderer::release() {
  if (textures_[0]) glDeleteTextures(kPictureCount, textures_);
  waiting_.clear();
  for (unsigned& t : textures_) t = 0;
  ready_ = false;
}

void GlRenderer::resizeView(int width, int height) {
  if (height == 0) height = 1;
  glViewport(0, 0, width, height);
  orthographic();
}

void GlRenderer::clear() { glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT); }

// The glyphs of one step laid out one advance apart from (x, y). Glyph numbers
// outside the set are drawn as glyph 0.
void GlRenderer::appendGlyphs(const DrawStep& s) {
  const bool font = s.set == GlyphSet::Font;
  const GlyphQuad* quads = font ? fontQuads_ : panelQuads_;
  const int limit = font ? 256 : 64;
  const float advance = font ? kFontAdvance : kPanelAdvance;
  for (int i = 0; i < s.count; ++i) {
    const int g = s.glyphs[i] >= 0 && s.glyphs[i] < limit ? s.glyphs[i] : 0;
    if (font && s.blend && fontGlyphBlank_[g]) continue;
    const float x = s.x + advance * float(i), y = s.y;
    for (const Vertex& c : quads[g].corner) vertices_.push_back({c.s, c.t, c.x + x, c.y + y});
  }
}

void GlRenderer::drawVertices() {
  if (vertices_.empty()) return;
  glLoadIdentity();
  glVertexPointer(2, GL_FLOAT, sizeof(Vertex), &vertices_[0].x);
  glTexCoordPointer(2, GL_FLOAT, sizeof(Vertex), &vertices_[0].s);
  glDrawArrays(GL_QUADS, 0, GLsizei(vertices_.size()));
}

void GlRenderer::drawTiles(const DrawStep& s) {
  glLoadIdentity();
  glTranslatef(s.x, s.y, 0);
  for (int i = 0; i < 6; ++i) {
    const TileGeometry& g = kTileGeometry[i];
    bindPicture(s.tiles[i]);
    glBegin(GL_QUADS);
    glTexCoord2f(g.s0, g.tBottom), glVertex2f(g.x0, g.y1);
    glTexCoord2f(g.s1, g.tBottom), glVertex2f(g.x1, g.y1);
    glTexCoord2f(g.s1, g.tTop), glVertex2f(g.x1, g.y0);
    glTexCoord2f(g.s0, g.tTop), glVertex2f(g.x0, g.y0);
    glEnd();
  }
}

namespace {

bool sameState(const DrawStep& a, const DrawStep& b) {
  return a.kind == DrawStep::Kind::Glyphs && b.kind == DrawStep::Kind::Glyphs && a.set == b.set &&
         a.blend == b.blend && a.colour == b.colour;
}

}  // namespace

void GlRenderer::render(const Frame& frame) {
  clear();
  if (!ready_) return;
  glMatrixMode(GL_MODELVIEW);
  const std::vector<DrawStep>& steps = frame.steps;
  for (size_t i = 0; i < steps.size();) {
    const DrawStep& s = steps[i];
    if (s.blend)
      glEnable(GL_BLEND);
    else
      glDisable(GL_BLEND);
    glColor3f(s.colour.r, s.colour.g, s.colour.b);
    if (s.kind == DrawStep::Kind::Tiles) {
      drawTiles(s);
      ++i;
      continue;
    }
    // Consecutive glyph steps drawn alike go out in one draw call.
    bindPicture(s.set == GlyphSet::Font ? kSlotFont : kSlotPanelGlyphs);
    vertices_.clear();
    for (; i < steps.size() && sameState(steps[i], s); ++i) appendGlyphs(steps[i]);
    drawVertices();
  }
  glDisable(GL_BLEND);
}
