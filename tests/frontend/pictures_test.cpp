// The generated pictures: size and format, the names the window loads, font
// cells and panel glyphs where the display model expects them.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <vector>

#include "frontend/front_end.h"
#include "generated_pictures.h"

namespace {

uint32_t le32(const std::vector<unsigned char>& b, size_t at) {
  return b[at] | b[at + 1] << 8 | b[at + 2] << 16 | uint32_t(b[at + 3]) << 24;
}
uint16_t le16(const std::vector<unsigned char>& b, size_t at) { return b[at] | b[at + 1] << 8; }

std::vector<unsigned char> readFile(const std::filesystem::path& p) {
  std::ifstream f(p, std::ios::binary);
  return {std::istreambuf_iterator<char>(f), {}};
}

// The pixel (x, y) of a bottom-up 24-bit bitmap, y counted from the top, as RGB.
std::array<int, 3> pixel(const std::vector<unsigned char>& b, int x, int y) {
  const size_t at = le32(b, 10) + size_t(255 - y) * 768 + size_t(x) * 3;
  return {b[at + 2], b[at + 1], b[at]};
}

struct PicturesTest : ::testing::Test {
  std::filesystem::path dir = D328_BMP_DIR;
  void SetUp() override {
    if (!picturesGenerated()) GTEST_SKIP() << kNoPictures;
  }
  std::vector<unsigned char> picture(int slot) {
    return readFile(dir.parent_path() / kPictureFiles[slot]);
  }
};

// The 1x set, and the window's set for high-density screens at 512 pixels.
TEST_F(PicturesTest, BothSetsHoldAllTwentyThreeAsSquareUncompressed24BitBitmaps) {
  for (int scale : {1, 2}) {
    const uint32_t side = 256u * scale;
    for (int slot = 0; slot < kPictureCount; ++slot) {
      SCOPED_TRACE(pictureFile(slot, scale));
      std::vector<unsigned char> b = readFile(dir.parent_path() / pictureFile(slot, scale));
      ASSERT_GE(b.size(), 54u);
      EXPECT_EQ(b[0], 'B');
      EXPECT_EQ(b[1], 'M');
      EXPECT_EQ(le32(b, 2), b.size());
      EXPECT_EQ(le32(b, 14), 40u);             // BITMAPINFOHEADER
      EXPECT_EQ(le32(b, 18), side);            // width
      EXPECT_EQ(int32_t(le32(b, 22)), int32_t(side));  // height, positive: rows bottom-up
      EXPECT_EQ(le16(b, 26), 1);
      EXPECT_EQ(le16(b, 28), 24);
      EXPECT_EQ(le32(b, 30), 0u);  // no compression
      EXPECT_EQ(b.size(), le32(b, 10) + side * side * 3u);
    }
  }
}

TEST(PictureSets, PathsOfTheSetsAndTheSetForADensity) {
  EXPECT_EQ(pictureFile(kSlotFont, 1), "bmp/15ie-shrift_white.bmp");
  EXPECT_EQ(pictureFile(kSlotMachineTopLeft, 2), "bmp/2x/0_0_detriha.bmp");
  EXPECT_EQ(pictureFile(kPictureCount - 1, 3), "bmp/3x/d_klav_512-256_red.bmp");
  EXPECT_EQ(pictureFile(kSlotFont, 4), "bmp/15ie-shrift_white.bmp");
  EXPECT_EQ(pictureFile(kPictureCount, 2), "");
  EXPECT_EQ(pictureFile(-1, 1), "");
  const struct {
    double ratio;
    int scale;
  } densities[] = {{0, 1},   {-2, 1},   {0.5, 1}, {1, 1},   {1.25, 1}, {1.3, 2},
                   {1.5, 2}, {2, 2},    {2.25, 2}, {2.625, 3}, {3, 3},   {4.5, 3}};
  for (const auto& d : densities) EXPECT_EQ(pictureScaleFor(d.ratio), d.scale) << d.ratio;
}

TEST_F(PicturesTest, NamesAreThoseTheWindowLoads) {
  size_t bmpFiles = 0;
  for (const auto& e : std::filesystem::directory_iterator(dir))
    if (e.path().extension() == ".bmp") ++bmpFiles;
  EXPECT_EQ(bmpFiles, size_t(kPictureCount));
  for (const char* name : kPictureFiles) EXPECT_TRUE(std::filesystem::exists(dir.parent_path() / name)) << name;
}

TEST_F(PicturesTest, FontCellsHoldGlyphsWhereTheTerminalExpectsThem) {
  std::vector<unsigned char> font = picture(kSlotFont);
  auto lit = [&](int cellX, int cellY) {
    int n = 0;
    for (int y = 0; y < 16; ++y)
      for (int x = 0; x < 16; ++x) n += pixel(font, cellX * 16 + x, cellY * 16 + y)[0] > 128;
    return n;
  };
  auto litRight = [&](int cellX, int cellY) {
    int n = 0;
    for (int y = 0; y < 16; ++y)
      for (int x = 11; x < 16; ++x) n += pixel(font, cellX * 16 + x, cellY * 16 + y)[0] > 128;
    return n;
  };
  // 'A' (code 65) of both sets, the alternate set's first Cyrillic capital (96),
  // the digit 0, the blank glyph 7, the space and both cursor shapes.
  EXPECT_GT(lit(2, 1), 10);
  EXPECT_GT(lit(10, 1), 10);
  EXPECT_GT(lit(12, 0), 10);
  EXPECT_GT(lit(1, 0), 10);
  EXPECT_EQ(lit(7, 0), 0);
  EXPECT_EQ(lit(0, 0), 0);
  EXPECT_GT(lit(14, 15), lit(13, 15));
  EXPECT_GT(lit(13, 15), 0);
  // Glyphs stay in the left part of their cell (10-unit advance).
  for (int c = 0; c < 16; ++c)
    for (int r = 0; r < 16; ++r) EXPECT_EQ(litRight(c, r), 0) << c << "," << r;
}

TEST_F(PicturesTest, PanelGlyphsCarryTheColourOfWhatSurroundsThem) {
  std::vector<unsigned char> glyphs = picture(kSlotPanelGlyphs);
  std::vector<unsigned char> topLeft = picture(kSlotMachineTopLeft);
  // The blank indicator glyph is the indicator glass of the machine picture.
  EXPECT_EQ(pixel(glyphs, 3 * 32 + 28, 2 * 32 + 2), pixel(topLeft, 180 + 28, 51 + 2));
  // Lamp glyph corners match the panel face around the lamps.
  EXPECT_EQ(pixel(glyphs, 0 * 32 + 1, 5 * 32 + 1), pixel(topLeft, 105 + 1, 55 + 1));
  // Lit and dark lamps differ in their middle.
  EXPECT_NE(pixel(glyphs, 0 * 32 + 16, 5 * 32 + 16), pixel(glyphs, 1 * 32 + 16, 5 * 32 + 16));
}

TEST_F(PicturesTest, VariantsDifferFromTheirBaseTiles) {
  const std::pair<int, int> pairs[] = {{kSlotMachineTopRight, kSlotMachineCassette},
                                       {kSlotMachineCassette, kSlotMachineLoading},
                                       {kSlotKeysPrinterOff, kSlotKeysPrinterOn},
                                       {kSlotKeysBottomLeft, kSlotKeysControlLock},
                                       {kSlotKeysOffLine, kSlotKeysOnLine},
                                       {kSlotKeysOnLine, kSlotKeysOnLineEcho},
                                       {kSlotKeysOffLine, kSlotKeysOffLineTransparent},
                                       {kSlotKeysOnLineEcho, kSlotKeysOnLineEchoTransparent},
                                       {kSlotKeysOnLine, kSlotKeysOnLineTransparent}};
  for (auto [a, b] : pairs) EXPECT_NE(picture(a), picture(b)) << kPictureFiles[a] << " " << kPictureFiles[b];
}

}  // namespace
