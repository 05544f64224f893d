#pragma once
// Long tape operations (reading a record of a huge file, skipping many LOADR
// blocks) keep the window answering: while one runs the tape is marked busy,
// the window's events are pumped regularly, and Esc asks it to stop.
#include <cstdint>

struct Machine;

// Events are pumped at least this often (in ticks of the host's clock).
constexpr uint32_t kTapePumpMs = 50;

class TapeProgress {
 public:
  explicit TapeProgress(Machine& m);
  ~TapeProgress();
  TapeProgress(const TapeProgress&) = delete;
  TapeProgress& operator=(const TapeProgress&) = delete;

  // Called for every code or block passed. Pumps the events when the time
  // has come; false once Esc has asked the operation to stop.
  bool keepGoing();

 private:
  Machine& m_;
  int outer_;  // the tape was not busy before: this operation owns the flag
  uint32_t lastPump_;
  unsigned calls_ = 0;
};
