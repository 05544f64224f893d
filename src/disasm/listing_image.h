#pragma once
// The bytes a listing is made from: a private copy of memory or of the codes
// read from the tape file, so that listing never touches machine memory.
#include <cstdint>
#include <vector>

struct Machine;

struct ListingImage {
  static constexpr int kSize = 32768;
  std::vector<uint8_t> B = std::vector<uint8_t>(kSize, 0);  // high tetrads
  std::vector<uint8_t> A = std::vector<uint8_t>(kSize, 0);  // low tetrads
  int n = 0;                                                // bytes held

  // Stores one byte at address a (ignored outside the image).
  void put(int a, int high, int low);
  // Tetrads of address a; 0 0 past the bytes held (the second byte of a
  // two-byte instruction that the image does not hold).
  int high(int a) const { return a >= 0 && a < n ? B[a] : 0; }
  int low(int a) const { return a >= 0 && a < n ? A[a] : 0; }
};

// Cells 0..32513 of memory: the program area and the first two cells of the
// system area.
constexpr int kMemoryListingBytes = 32514;
void copyMemoryImage(const Machine& m, ListingImage& image);
