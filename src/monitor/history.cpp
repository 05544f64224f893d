// Recording the executed addresses in a ring.
#include "monitor/history.h"

#include <algorithm>

#include "core/machine.h"

History::~History() { stop(); }

void History::start(Machine& m) {
  if (machine_) return;
  machine_ = &m;
  next_ = m.observer;
  m.observer = this;
}

void History::stop() {
  if (!machine_) return;
  // Another observer attached after this one keeps its place.
  if (machine_->observer == this) machine_->observer = next_;
  machine_ = nullptr;
  next_ = nullptr;
}

std::vector<int> History::last(size_t n) const {
  const uint64_t have = std::min<uint64_t>(count_, kKept);
  n = static_cast<size_t>(std::min<uint64_t>(n, have));
  std::vector<int> out;
  for (uint64_t k = count_ - n; k < count_; ++k) out.push_back(ring_[k % kKept]);
  return out;
}

void History::beforeInstruction(const Machine& m) {
  ring_[count_++ % kKept] = static_cast<uint16_t>(m.PC & 32767);
  if (next_) next_->beforeInstruction(m);
}

void History::afterInstruction(const Machine& m) {
  if (next_) next_->afterInstruction(m);
}
