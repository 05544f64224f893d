// Frames of the display model drawn with OpenGL 1.1: the pictures as
// textures and the glyphs as display lists.
#include "gl_renderer.h"

#include <FL/Fl_BMP_Image.H>
#include <FL/gl.h>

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

// A picture as the texture wants it: RGB rows from the bottom of the picture
// to the top, so that t = 1 is its top edge.
struct Picture {
  int width = 0, height = 0;
  std::vector<unsigned char> rgb;
};

bool loadPicture(const char* path, Picture& out) {
  if (!path || !*path) return false;
  if (FILE* f = std::fopen(path, "rb"))
    std::fclose(f);
  else
    return false;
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
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  for (int slot = 0; slot < kPictureCount; ++slot) {
    glBindTexture(GL_TEXTURE_2D, textures_[slot]);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGB, pictures[slot].width, pictures[slot].height, 0, GL_RGB,
                 GL_UNSIGNED_BYTE, pictures[slot].rgb.data());
  }
  return true;
}

void GlRenderer::buildGlyphLists() {
  // Font glyphs: a 16 x 16 quad from cell (i mod 16, i div 16), then 10 units on.
  fontLists_ = glGenLists(256);
  for (int i = 0; i < 256; ++i) {
    const bool cursor = i >= 254;
    const int cell = cursor ? 15 * 16 + (254 - (i - 254)) % 16 : i;
    const float s0 = float(cell % 16) / 16, t0 = 1 - float(cell / 16) / 16;
    glNewList(fontLists_ + i, GL_COMPILE);
    glBegin(GL_QUADS);
    if (!cursor) {
      glTexCoord2f(s0, t0 - 0.06f), glVertex2i(0, 16);
      glTexCoord2f(s0 + 0.06f, t0 - 0.06f), glVertex2i(16, 16);
      glTexCoord2f(s0 + 0.06f, t0), glVertex2i(16, 0);
      glTexCoord2f(s0, t0), glVertex2i(0, 0);
    } else {
      // The cursor shapes squeezed into a bar under the character.
      glTexCoord2f(s0, t0 - 0.061f), glVertex2i(0, 23);
      glTexCoord2f(s0 + 0.06f, t0 - 0.06f), glVertex2i(16, 23);
      glTexCoord2f(s0 + 0.06f, t0), glVertex2i(16, 18);
      glTexCoord2f(s0, t0), glVertex2i(0, 18);
    }
    glEnd();
    glTranslatef(kFontAdvance, 0, 0);
    glEndList();
  }
  // Panel glyphs: a 32 x 32 quad from cell (j mod 8, j div 8), then 18 units on.
  panelLists_ = glGenLists(64);
  for (int j = 0; j < 64; ++j) {
    const float s0 = float(j % 8) / 8, t0 = 1 - float(j / 8) / 8;
    glNewList(panelLists_ + j, GL_COMPILE);
    glBegin(GL_QUADS);
    glTexCoord2f(s0, t0 - 0.125f), glVertex2i(0, 32);
    glTexCoord2f(s0 + 0.125f, t0 - 0.125f), glVertex2i(32, 32);
    glTexCoord2f(s0 + 0.125f, t0 - 0.002f), glVertex2i(32, 0);
    glTexCoord2f(s0, t0 - 0.002f), glVertex2i(0, 0);
    glEnd();
    glTranslatef(kPanelAdvance, 0, 0);
    glEndList();
  }
}

bool GlRenderer::initGraphics() {
  if (!loadTextures()) return false;
  buildGlyphLists();
  glClearColor(0, 0, 0, 0);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE);
  glShadeModel(GL_SMOOTH);
  glEnable(GL_TEXTURE_2D);
  orthographic();
  ready_ = true;
  return true;
}

void GlRenderer::release() {
  if (fontLists_) glDeleteLists(fontLists_, 256);
  if (panelLists_) glDeleteLists(panelLists_, 64);
  fontLists_ = panelLists_ = 0;
  if (textures_[0]) glDeleteTextures(kPictureCount, textures_);
  for (unsigned& t : textures_) t = 0;
  ready_ = false;
}

void GlRenderer::resizeView(int width, int height) {
  if (height == 0) height = 1;
  glViewport(0, 0, width, height);
  orthographic();
}

void GlRenderer::clear() { glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT); }

void GlRenderer::drawGlyphs(const DrawStep& s) {
  const bool font = s.set == GlyphSet::Font;
  glBindTexture(GL_TEXTURE_2D, textures_[font ? kSlotFont : kSlotPanelGlyphs]);
  glLoadIdentity();
  glTranslatef(s.x, s.y, 0);
  glListBase(font ? fontLists_ : panelLists_);
  // Glyph numbers index the lists; anything outside a set would call lists of
  // the other set or none at all, so it is drawn as glyph 0.
  int safe[80];
  const int limit = font ? 256 : 64;
  for (int i = 0; i < s.count; ++i) safe[i] = s.glyphs[i] >= 0 && s.glyphs[i] < limit ? s.glyphs[i] : 0;
  glCallLists(s.count, GL_INT, safe);
}

void GlRenderer::drawTiles(const DrawStep& s) {
  glLoadIdentity();
  glTranslatef(s.x, s.y, 0);
  for (int i = 0; i < 6; ++i) {
    const TileGeometry& g = kTileGeometry[i];
    glBindTexture(GL_TEXTURE_2D, textures_[s.tiles[i]]);
    glBegin(GL_QUADS);
    glTexCoord2f(g.s0, g.tBottom), glVertex2f(g.x0, g.y1);
    glTexCoord2f(g.s1, g.tBottom), glVertex2f(g.x1, g.y1);
    glTexCoord2f(g.s1, g.tTop), glVertex2f(g.x1, g.y0);
    glTexCoord2f(g.s0, g.tTop), glVertex2f(g.x0, g.y0);
    glEnd();
  }
}

void GlRenderer::render(const Frame& frame) {
  clear();
  if (!ready_) return;
  glMatrixMode(GL_MODELVIEW);
  for (const DrawStep& s : frame.steps) {
    if (s.blend)
      glEnable(GL_BLEND);
    else
      glDisable(GL_BLEND);
    glColor3f(s.colour.r, s.colour.g, s.colour.b);
    if (s.kind == DrawStep::Kind::Tiles)
      drawTiles(s);
    else
      drawGlyphs(s);
  }
  glDisable(GL_BLEND);
}
