#pragma once
// The history of executed addresses: while on, every instruction's address
// goes into a ring of the last kKept, through the machine's instruction
// observer (any observer already attached, such as the trace, is called on
// after it). Off, it costs nothing.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "core/observer.h"

struct Machine;

class History : public InstructionObserver {
 public:
  static constexpr size_t kKept = 65536;

  ~History() override;
  // Starts or ends recording on the machine (the ring is kept when it ends).
  void start(Machine& m);
  void stop();
  bool on() const { return machine_ != nullptr; }
  // The last n addresses, oldest first (fewer when fewer were recorded).
  std::vector<int> last(size_t n) const;
  uint64_t recorded() const { return count_; }
  void clear() { count_ = 0; }

  void beforeInstruction(const Machine& m) override;
  void afterInstruction(const Machine& m) override;

 private:
  Machine* machine_ = nullptr;
  InstructionObserver* next_ = nullptr;
  std::vector<uint16_t> ring_ = std::vector<uint16_t>(kKept);
  uint64_t count_ = 0;
};
