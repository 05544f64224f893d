#pragma once
// The fast road for the pictures under bmp/: an uncompressed 24- or 32-bit
// Windows bitmap read in one piece and turned into RGB rows from the bottom
// of the picture to the top (the order a texture wants, t = 1 at the top).
// Any other kind of bitmap is refused so that the caller can hand it to a
// general reader; a damaged file is refused too, never read past its end.
#include <cstddef>
#include <string>
#include <vector>

struct RgbPicture {
  int width = 0, height = 0;
  std::vector<unsigned char> rgb;  // 3 bytes a pixel, bottom row first
};

// Largest width or height accepted (the pictures are 256 x 256).
constexpr int kBmpMaxSide = 8192;

bool decodeBmp(const unsigned char* data, size_t size, RgbPicture& out);
bool readBmp(const std::string& path, RgbPicture& out);
