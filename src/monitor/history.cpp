// The ring of executed addresses.
#include "monitor/history.h"

#include <algorithm>

std::vector<int> History::last(size_t n) const {
  const uint64_t have = std::min<uint64_t>(count_, kKept);
  n = static_cast<size_t>(std::min<uint64_t>(n, have));
  std::vector<int> out;
  for (uint64_t k = count_ - n; k < count_; ++k) out.push_back(ring_[k % kKept]);
  return out;
}
