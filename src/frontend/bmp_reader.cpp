// Decoding the bitmap pictures, every offset checked against the file's size.
#include "frontend/front_end.h"

#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <string>

#include "core/file_open.h"

namespace {

// Decodes uncompressed 24- and 32-bit bitmaps into RGB rows, bottom row first. readBmp loads the
// whole file and passes the bytes to decodeBmp, which reads the header through the little-endian
// helpers and writes to out after its checks have passed. The helpers check no bounds, so the size
// test must come before them.
uint32_t u16(const unsigned char* p) { return uint32_t(p[0]) | uint32_t(p[1]) << 8; }
uint32_t u32(const unsigned char* p) { return u16(p) | u16(p + 2) << 16; }
int32_t i32(const unsigned char* p) { return int32_t(u32(p)); }

constexpr size_t kFileHeader = 14, kInfoHeader = 40;

}  // namespace

bool decodeBmp(const unsigned char* data, size_t size, RgbPicture& out) {
  if (!data || size < kFileHeader + kInfoHeader || data[0] != 'B' || data[1] != 'M') return false;
  const uint32_t offset = u32(data + 10);
  const unsigned char* info = data + kFileHeader;
  const int32_t width = i32(info + 4), rawHeight = i32(info + 8);
  const uint32_t planes = u16(info + 12), bits = u16(info + 14), compression = u32(info + 16);
  if (u32(info) < kInfoHeader || planes != 1 || (bits != 24 && bits != 32) || compression != 0) return false;
  // A negative height means rows from the top down.
  const bool topDown = rawHeight < 0;
  // Widened before negating, because the lowest 32-bit value has no positive counterpart in 32
  // bits.
  const int64_t height = topDown ? -int64_t(rawHeight) : rawHeight;
  if (width <= 0 || height <= 0 || width > kBmpMaxSide || height > kBmpMaxSide) return false;
  const uint64_t bytesPerPixel = bits / 8;
  // Rows are padded to a multiple of four bytes: width 5 at 24 bits needs 15 bytes and takes 16.
  const uint64_t stride = (uint64_t(width) * bytesPerPixel + 3) & ~uint64_t(3);
  // With both sides limited above, this 64-bit sum cannot wrap, so every row read below lies
  // inside data.
  if (offset < kFileHeader + kInfoHeader || uint64_t(offset) + stride * uint64_t(height) > size) return false;
  out.width = width;
  out.height = int(height);
  out.rgb.resize(size_t(width) * size_t(height) * 3);
  for (int64_t y = 0; y < height; ++y) {
    // Top-down files are read from their last row: with height 3, output row 0 comes from file row
    // 2.
    const unsigned char* src = data + offset + stride * uint64_t(topDown ? height - 1 - y : y);
    unsigned char* dst = out.rgb.data() + size_t(y) * size_t(width) * 3;
    for (int32_t x = 0; x < width; ++x, src += bytesPerPixel, dst += 3) {
      // File pixels are blue, green, red; a fourth byte is skipped by the step of src.
      dst[0] = src[2];
      dst[1] = src[1];
      dst[2] = src[0];
    }
  }
  return true;
}

bool readBmp(const std::string& path, RgbPicture& out) {
  std::string why;
  const int fd = openForReading(path, FileKinds::Regular, why);
  if (fd < 0) return false;
  std::FILE* f = fdopen(fd, "rb");
  if (!f) {
    // fdopen takes over the descriptor when it succeeds, so it is closed by hand here and by
    // fclose below.
    close(fd);
    return false;
  }
  // Bounded by the largest picture accepted, plus headers.
  constexpr size_t kMaxFile = size_t(kBmpMaxSide) * kBmpMaxSide * 4 + 4096;
  std::vector<unsigned char> data;
  bool ok = std::fseek(f, 0, SEEK_END) == 0;
  const long size = ok ? std::ftell(f) : -1;
  // A failed ftell gives -1 and is refused here, before the value is used as a buffer size.
  ok = ok && size > 0 && size_t(size) <= kMaxFile && std::fseek(f, 0, SEEK_SET) == 0;
  if (ok) {
    data.resize(size_t(size));
    ok = std::fread(data.data(), 1, data.size(), f) == data.size();
  }
  std::fclose(f);
  return ok && decodeBmp(data.data(), data.size(), out);
}
