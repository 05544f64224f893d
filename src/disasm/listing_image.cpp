// A private copy of memory for a listing, so that listing never touches the
// machine.
#include "disasm/listing_image.h"

#include "core/machine.h"

void ListingImage::put(int a, int high, int low) {
  if (a < 0 || a >= kSize) return;
  B[a] = static_cast<uint8_t>(high & 15);
  A[a] = static_cast<uint8_t>(low & 15);
}

void copyMemoryImage(const Machine& m, ListingImage& image) {
  for (int a = 0; a < kMemoryListingBytes; ++a) image.put(a, m.memB[a], m.memA[a]);
  image.n = kMemoryListingBytes;
}
