// Frames drawn with WebGL: one shader that multiplies the picture's texel by
// the step's colour, the logical 840 x 620 space mapped onto the canvas, and
// additive blending for the glowing steps, as on the desktop.
#include "webgl_renderer.h"

#include <GLES2/gl2.h>
#include <emscripten.h>
#include <emscripten/html5.h>

#include <cstdint>

namespace {

// The last quad's highest index is 4 * 15999 + 3 = 63999, below the 65535 that an unsigned short
// can hold.
constexpr int kMaxQuads = 16000;  // indices stay within 16 bits

// The logical area that window pixels r of a width x height view show, one
// unit more on every side.
Area logicalOf(const PixelRect& r, int width, int height) {
  const float sx = 840.0f / float(width), sy = 620.0f / float(height);
  return {float(r.x) * sx - 1, float(height - r.y - r.height) * sy - 1, float(r.x + r.width) * sx + 1,
          float(height - r.y) * sy + 1};
}

// The top left corner (0, 0) becomes (-1, 1) and the bottom right (840, 620) becomes (1, -1), so y
// grows downwards in frame positions.
const char* const kVertexShader = R"(
attribute vec2 position;
attribute vec2 texel;
varying vec2 v_texel;
void main() {
  v_texel = texel;
  gl_Position = vec4(position.x / 420.0 - 1.0, 1.0 - position.y / 310.0, 0.0, 1.0);
})";

// Alpha is fixed at 1, so a blended quad adds its full colour to what is already there.
const char* const kFragmentShader = R"(
precision mediump float;
uniform sampler2D picture;
uniform vec3 colour;
varying vec2 v_texel;
void main() {
  gl_FragColor = vec4(texture2D(picture, v_texel).rgb * colour, 1.0);
})";

// The compile status is not read here: a shader that failed to compile makes the link fail, and
// init checks that.
unsigned compile(GLenum kind, const char* source) {
  const unsigned shader = glCreateShader(kind);
  glShaderSource(shader, 1, &source, nullptr);
  glCompileShader(shader);
  return shader;
}

}  // namespace

// The page's pictures (already decoded) become the textures, bottom row
// first as on the desktop, so that t = 1 is the top of a picture.
EM_JS(int, uploadPageTexture, (int slot, unsigned texture), {
  const image = Module.d328Page.pictures[slot];
  if (!image) return 0;
  GLctx.bindTexture(GLctx.TEXTURE_2D, GL.textures[texture]);
  GLctx.pixelStorei(GLctx.UNPACK_FLIP_Y_WEBGL, true);
  GLctx.pixelStorei(GLctx.UNPACK_COLORSPACE_CONVERSION_WEBGL, GLctx.NONE);
  GLctx.texImage2D(GLctx.TEXTURE_2D, 0, GLctx.RGB, GLctx.RGB, GLctx.UNSIGNED_BYTE, image);
  GLctx.pixelStorei(GLctx.UNPACK_FLIP_Y_WEBGL, false);
  return 1;
});

bool WebGlRenderer::init(const char* canvasSelector) {
  EmscriptenWebGLContextAttributes attributes;
  emscripten_webgl_init_context_attributes(&attributes);
  attributes.alpha = false;
  attributes.depth = false;
  attributes.antialias = false;
  attributes.premultipliedAlpha = false;
  // A frame redraws only what changed: the rest stays from the frames before.
  attributes.preserveDrawingBuffer = true;
  const EMSCRIPTEN_WEBGL_CONTEXT_HANDLE context = emscripten_webgl_create_context(canvasSelector, &attributes);
  if (context <= 0) return false;
  context_ = int(context);
  return restore();
}

bool WebGlRenderer::restore() {
  ready_ = false;
  if (emscripten_webgl_make_context_current(context_) != EMSCRIPTEN_RESULT_SUCCESS) return false;
  width_ = height_ = 0;
  ready_ = makeResources();
  return ready_;
}

bool WebGlRenderer::makeResources() {
  program_ = glCreateProgram();
  glAttachShader(program_, compile(GL_VERTEX_SHADER, kVertexShader));
  glAttachShader(program_, compile(GL_FRAGMENT_SHADER, kFragmentShader));
  glBindAttribLocation(program_, 0, "position");
  glBindAttribLocation(program_, 1, "texel");
  glLinkProgram(program_);
  GLint linked = 0;
  glGetProgramiv(program_, GL_LINK_STATUS, &linked);
  if (!linked) return false;
  glUseProgram(program_);
  colourLocation_ = glGetUniformLocation(program_, "colour");
  glUniform1i(glGetUniformLocation(program_, "picture"), 0);

  // Two triangles a quad over its four corners.
  std::vector<uint16_t> indices;
  indices.reserve(6 * kMaxQuads);
  for (int q = 0; q < kMaxQuads; ++q)
    for (int corner : {0, 1, 2, 0, 2, 3}) indices.push_back(uint16_t(4 * q + corner));
  glGenBuffers(1, &indexBuffer_);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer_);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(indices.size() * sizeof(uint16_t)), indices.data(), GL_STATIC_DRAW);
  glGenBuffers(1, &vertexBuffer_);
  glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
  glEnableVertexAttribArray(0);
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(QuadVertex), reinterpret_cast<void*>(2 * sizeof(float)));
  glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(QuadVertex), nullptr);

  glGenTextures(kPictureCount, textures_);
  for (int slot = 0; slot < kPictureCount; ++slot) {
    if (!uploadPageTexture(slot, textures_[slot])) return false;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    // No picture takes texels from its opposite edge (a seam where two tiles
    // meet, a glyph at the font's edge); the 3x pictures, 768 pixels square,
    // need it too (WebGL 1 repeats only sizes that are powers of two).
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  }
  glBlendFunc(GL_SRC_ALPHA, GL_ONE);
  glClearColor(0, 0, 0, 1);
  return true;
}

bool WebGlRenderer::fitCanvas() {
  if (!ready_) return false;
  int width = 0, height = 0;
  emscripten_webgl_get_drawing_buffer_size(context_, &width, &height);
  if (width == width_ && height == height_) return false;
  width_ = width;
  height_ = height;
  glViewport(0, 0, width, height);
  return true;
}

double WebGlRenderer::render(const Frame& frame, const std::optional<Area>& part) {
  if (!ready_) return 0;
  if (!part) {
    glClear(GL_COLOR_BUFFER_BIT);
    drawSteps(frame);
    return double(width_) * height_;
  }
  // Only the glyphs that reach into the scissor's pixels.
  const PixelRect r = pixelsOf(*part, width_, height_, 2);
  glEnable(GL_SCISSOR_TEST);
  glScissor(r.x, r.y, r.width, r.height);
  glClear(GL_COLOR_BUFFER_BIT);
  drawSteps(clippedFrame(frame, logicalOf(r, width_, height_)));
  glDisable(GL_SCISSOR_TEST);
  return double(r.width) * r.height;
}

void WebGlRenderer::drawSteps(const Frame& frame) {
  geometry_.build(frame);
  const std::vector<QuadVertex>& vertices = geometry_.vertices();
  if (vertices.empty()) return;
  glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(vertices.size() * sizeof(QuadVertex)), vertices.data(), GL_STREAM_DRAW);
  for (const DrawBatch& b : geometry_.batches()) {
    if (b.quadCount <= 0 || b.firstQuad + b.quadCount > kMaxQuads) continue;
    if (b.blend)
      glEnable(GL_BLEND);
    else
      glDisable(GL_BLEND);
    glUniform3f(colourLocation_, b.colour.r, b.colour.g, b.colour.b);
    glBindTexture(GL_TEXTURE_2D, textures_[b.slot]);
    glDrawElements(GL_TRIANGLES, 6 * b.quadCount, GL_UNSIGNED_SHORT,
                   reinterpret_cast<void*>(uintptr_t(6 * b.firstQuad * sizeof(uint16_t))));
  }
  glDisable(GL_BLEND);
}
