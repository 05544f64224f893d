// The direct bitmap reader: plain 24- and 32-bit bitmaps become RGB rows from
// the bottom up; every other kind and every damaged file is refused without
// reading past the data.
#include "frontend/front_end.h"
#include "generated_pictures.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace {

void put16(std::vector<unsigned char>& b, size_t at, uint32_t v) {
  b[at] = v & 255;
  b[at + 1] = (v >> 8) & 255;
}
void put32(std::vector<unsigned char>& b, size_t at, uint32_t v) {
  put16(b, at, v & 0xFFFF);
  put16(b, at + 2, v >> 16);
}

// A 3 x 2 bitmap: stored row 0 is blue, green, red pixels; row 1 is white,
// black, grey. Rows are padded to four bytes.
std::vector<unsigned char> bitmap(int bits, int32_t height = 2, uint32_t compression = 0) {
  const int bpp = bits / 8, stride = (3 * bpp + 3) & ~3;
  std::vector<unsigned char> b(54 + 2 * stride, 0);
  b[0] = 'B';
  b[1] = 'M';
  put32(b, 2, uint32_t(b.size()));
  put32(b, 10, 54);
  put32(b, 14, 40);
  put32(b, 18, 3);
  put32(b, 22, uint32_t(height));
  put16(b, 26, 1);
  put16(b, 28, uint32_t(bits));
  put32(b, 30, compression);
  const unsigned char rows[2][3][3] = {{{255, 0, 0}, {0, 255, 0}, {0, 0, 255}},   // BGR
                                       {{255, 255, 255}, {0, 0, 0}, {128, 128, 128}}};
  // Pixels only for the kinds with three colour bytes (the others are refused).
  for (int y = 0; y < 2 && bpp >= 3; ++y)
    for (int x = 0; x < 3; ++x)
      for (int c = 0; c < 3; ++c) b[54 + y * stride + x * bpp + c] = rows[y][x][c];
  return b;
}

}  // namespace

TEST(BmpReader, BottomUpRowsBecomeRgbInFileOrder) {
  for (int bits : {24, 32}) {
    RgbPicture p;
    const auto b = bitmap(bits);
    ASSERT_TRUE(decodeBmp(b.data(), b.size(), p)) << bits;
    EXPECT_EQ(p.width, 3);
    EXPECT_EQ(p.height, 2);
    const std::vector<unsigned char> expected = {0, 0, 255, 0, 255, 0, 255, 0, 0,
                                                 255, 255, 255, 0, 0, 0, 128, 128, 128};
    EXPECT_EQ(p.rgb, expected) << bits;
  }
}

TEST(BmpReader, TopDownRowsAreTurnedBottomUp) {
  RgbPicture p;
  const auto b = bitmap(24, -2);
  ASSERT_TRUE(decodeBmp(b.data(), b.size(), p));
  // The first stored row is now the top one, so it comes last.
  EXPECT_EQ(p.rgb[0], 255);
  EXPECT_EQ(p.rgb[9], 0);
  EXPECT_EQ(p.rgb[11], 255);
}

TEST(BmpReader, RefusesOtherKindsAndDamagedFiles) {
  struct Case {
    const char* name;
    std::vector<unsigned char> data;
  };
  std::vector<Case> cases = {
      {"palette", bitmap(8)}, {"compressed", bitmap(24, 2, 1)}, {"zero height", bitmap(24, 0)}};
  auto truncated = bitmap(24);
  truncated.resize(truncated.size() - 1);
  cases.push_back({"truncated", truncated});
  auto wide = bitmap(24);
  put32(wide, 18, kBmpMaxSide + 1);
  cases.push_back({"too wide", wide});
  auto negativeWidth = bitmap(24);
  put32(negativeWidth, 18, 0xFFFFFFFD);
  cases.push_back({"negative width", negativeWidth});
  auto farOffset = bitmap(24);
  put32(farOffset, 10, 0xFFFFFFF0);
  cases.push_back({"offset past the end", farOffset});
  auto notBm = bitmap(24);
  notBm[0] = 'X';
  cases.push_back({"not a bitmap", notBm});
  const auto full = bitmap(24);
  cases.push_back({"header only", std::vector<unsigned char>(full.begin(), full.begin() + 20)});
  for (const Case& c : cases) {
    RgbPicture p;
    EXPECT_FALSE(decodeBmp(c.data.data(), c.data.size(), p)) << c.name;
  }
  RgbPicture p;
  EXPECT_FALSE(readBmp("/nonexistent/picture.bmp", p));
}

TEST(BmpReader, ReadsEveryPictureOfTheWindow) {
  if (!picturesGenerated()) GTEST_SKIP() << kNoPictures;
  for (const char* name : {"15ie-shrift_white.bmp", "64_pozicii_v4_256x256.bmp", "0_0_detriha.bmp",
                           "d_klav_512-256_red.bmp"}) {
    RgbPicture p;
    ASSERT_TRUE(readBmp(std::string(D328_BMP_DIR) + "/" + name, p)) << name;
    EXPECT_EQ(p.width, 256);
    EXPECT_EQ(p.height, 256);
    EXPECT_EQ(p.rgb.size(), 256u * 256 * 3);
  }
}
