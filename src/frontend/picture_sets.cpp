// The picture sets: the 1x pictures under bmp/, the sets for high-density
// screens under bmp/2x/ and bmp/3x/, and which set suits a screen.
#include <cmath>
#include <string>

#include "frontend/front_end.h"

std::string pictureFile(int slot, int scale) {
  if (slot < 0 || slot >= kPictureCount) return {};
  const std::string file = kPictureFiles[slot];
  if (scale <= 1 || scale > kPictureScaleMax) return file;
  const size_t folder = file.find('/') + 1;  // after "bmp/"
  return file.substr(0, folder) + std::to_string(scale) + "x/" + file.substr(folder);
}

int pictureScaleFor(double devicePixelsPerUnit) {
  // A little over a whole ratio (1.25 at 125 % zoom) keeps the smaller set:
  // its texels are then magnified by at most a quarter.
  if (!(devicePixelsPerUnit > 0)) return 1;
  const double wanted = std::ceil(devicePixelsPerUnit - 0.25);
  return wanted <= 1 ? 1 : wanted >= kPictureScaleMax ? kPictureScaleMax : int(wanted);
}
