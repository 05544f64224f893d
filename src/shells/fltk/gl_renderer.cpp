// Frames of the display model drawn with OpenGL 1.1: the pictures as
// textures and the frame's quads as one vertex array.
#include "gl_renderer.h"

#include <FL/Fl_BMP_Image.H>
#include <FL/gl.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <vector>

#include <unistd.h>

#include "core/file_open.h"

namespace {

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
  // Only a regular file is read: a FIFO or a device in its place is not waited on.
  std::string why;
  const int fd = openForReading(path, FileKinds::Regular, why);
  if (fd < 0) return false;
  close(fd);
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

bool GlRenderer::loadTextures(const std::string& folder, int scale, std::string& missing) {
  // All pictures or none: the first that cannot be loaded stops the loading.
  std::vector<Picture> pictures(kPictureCount);
  for (int slot = 0; slot < kPictureCount; ++slot) {
    const std::string file = pictureFile(slot, scale);
    const std::string path = folder.empty() ? file : folder + "/" + file;
    if (!loadPicture(path.c_str(), pictures[slot])) {
      missing = file;
      return false;
    }
  }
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
    } else {
      // A tile's left and right edges repeat their own last texels, so that
      // at any width of the window no tile borrows a column from its
      // opposite edge (a light or dark seam where two tiles meet).
      glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    }
  }
  geometry_.markBlankFontGlyphs(pictures[kSlotFont]);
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

bool GlRenderer::initGraphics(const std::string& folder, int scale, std::string& missing) {
  if (!loadTextures(folder, scale, missing)) return false;
  glClearColor(0, 0, 0, 0);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE);
  glShadeModel(GL_SMOOTH);
  glEnable(GL_TEXTURE_2D);
  glEnableClientState(GL_VERTEX_ARRAY);
  glEnableClientState(GL_TEXTURE_COORD_ARRAY);
  orthographic();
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

void GlRenderer::render(const Frame& frame) {
  clear();
  if (!ready_) return;
  glMatrixMode(GL_MODELVIEW);
  glLoadIdentity();
  geometry_.build(frame);
  const std::vector<QuadVertex>& vertices = geometry_.vertices();
  if (!vertices.empty()) {
    glVertexPointer(2, GL_FLOAT, sizeof(QuadVertex), &vertices[0].x);
    glTexCoordPointer(2, GL_FLOAT, sizeof(QuadVertex), &vertices[0].s);
  }
  for (const DrawBatch& b : geometry_.batches()) {
    if (b.blend)
      glEnable(GL_BLEND);
    else
      glDisable(GL_BLEND);
    glColor3f(b.colour.r, b.colour.g, b.colour.b);
    bindPicture(b.slot);
    if (b.quadCount > 0) glDrawArrays(GL_QUADS, 4 * b.firstQuad, 4 * b.quadCount);
  }
  glDisable(GL_BLEND);
}
