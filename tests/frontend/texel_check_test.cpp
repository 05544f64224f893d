// Which glyph quads the renderer may leave out: only those over black texels,
// the linear filter's one-texel margin included, the edges clamped to black.
#include "frontend/front_end.h"
#include "generated_pictures.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// An 8 x 8 black picture with one lit texel at (x, y), y counted from the bottom.
RgbPicture pictureLitAt(int x, int y) {
  RgbPicture p;
  p.width = p.height = 8;
  p.rgb.assign(8 * 8 * 3, 0);
  p.rgb[(size_t(y) * 8 + x) * 3 + 1] = 200;
  return p;
}

TEST(TexelCheck, TheFilterMarginAroundTheQuadCounts) {
  const RgbPicture p = pictureLitAt(4, 4);
  // Texels 0..1 in both directions: the margin stops short of texel 4.
  EXPECT_TRUE(blackUnder(p, 0, 0.25f, 0, 0.25f));
  // Texels 2..3: the margin reaches the lit texel 4.
  EXPECT_FALSE(blackUnder(p, 0.25f, 0.5f, 0.25f, 0.5f));
  // Over the lit texel itself.
  EXPECT_FALSE(blackUnder(p, 0.5f, 0.625f, 0.5f, 0.625f));
}

TEST(TexelCheck, EdgesDoNotWrapToTheOppositeSide) {
  // A lit texel in the top right corner does not reach a quad in the bottom
  // left corner, nor one at the top left: the texture is clamped, not repeated.
  const RgbPicture p = pictureLitAt(7, 7);
  EXPECT_TRUE(blackUnder(p, 0, 0.25f, 0, 0.25f));
  EXPECT_TRUE(blackUnder(p, 0, 0.25f, 0.75f, 1));
  EXPECT_FALSE(blackUnder(p, 0.75f, 1, 0.75f, 1));
}

TEST(TexelCheck, EmptyCellGlyphOfTheFontIsBlankAndALetterIsNot) {
  if (!picturesGenerated()) GTEST_SKIP() << kNoPictures;
  RgbPicture font;
  ASSERT_TRUE(readBmp(std::string(D328_BMP_DIR) + "/15ie-shrift_white.bmp", font));
  // Glyph g is cell (g mod 16, g div 16) from the top left; its quad uses
  // 0.06 of the cell's 0.0625. Glyph 0 is what an empty screen cell shows.
  auto blank = [&](int g) {
    const float s0 = float(g % 16) / 16, t1 = 1 - float(g / 16) / 16;
    return blackUnder(font, s0, s0 + 0.06f, t1 - 0.06f, t1);
  };
  EXPECT_TRUE(blank(0));
  for (int d = 0; d < 10; ++d) EXPECT_FALSE(blank(fontDigit(d))) << "digit " << d;
}

}  // namespace
