// The text of a listing: the heading, one line per instruction and the
// closing line.
#include "disasm/listing.h"

#include "core/machine.h"
#include "core/memory.h"
#include "core/text.h"
#include "disasm/listing_image.h"
#include "disasm/listing_line.h"

namespace {
const std::string kRule(40, '_');
}

std::string memoryHeading(const Machine& m) {
  std::string s = kRule + "\r\n Segments: ";
  // Each page number carries its own comma, the last one included; BP follows directly after it.
  for (int p : {m.P0, m.P1, m.P2, m.P3}) s += format("%02d, ", p);
  s += format(" BP = %d,  BD = %d,  SP = %d\r\n\r\n", readAddressWord(m, kCellBP),
              readAddressWord(m, kCellBD), readAddressWord(m, kCellSP));
  return s;
}

std::string tapeHeading(const std::string& path) { return path + "\r\n\r\n"; }

std::string listingBody(const ListingImage& image, int start) {
  std::string s;
  int length = 1;
  // listingLine sets length to 1 or 2 on each pass, and that is the step to the next instruction.
  // A negative start is taken as 0, and a start at or past n gives an empty text.
  for (int a = start < 0 ? 0 : start; a < image.n; a += length) {
    s += listingLine(image, a, length);
    s += "\r\n";
  }
  return s;
}

std::string listingClosing() { return "\r\n" + kRule + "\r\n\r\n"; }
