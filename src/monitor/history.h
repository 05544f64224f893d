#pragma once
// The history of executed addresses: while on, every instruction's address
// goes into a ring of the last kKept (MonitorHooks records them).
#include <cstddef>
#include <cstdint>
#include <vector>

class History {
 public:
  static constexpr size_t kKept = 65536;

  bool on = false;
  void record(int pc) { ring_[count_++ % kKept] = static_cast<uint16_t>(pc & 32767); }
  // The last n addresses, oldest first (fewer when fewer were recorded).
  std::vector<int> last(size_t n) const;
  uint64_t recorded() const { return count_; }

 private:
  std::vector<uint16_t> ring_ = std::vector<uint16_t>(kKept);
  uint64_t count_ = 0;
};
