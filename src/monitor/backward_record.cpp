// Checkpoints of the machine's state for stepping backwards, and the
// instructions that reached outside it.
#include "monitor/backward_record.h"

#include <algorithm>

#include "core/machine.h"

BackwardRecord::~BackwardRecord() { stop(); }

void BackwardRecord::start(Machine& m) {
  if (machine_) return;
  machine_ = &m;
  host_.real = m.host;
  m.host = &host_;
  checkpoints_.clear();
  bytes_ = 0;
  effects_.clear();
  nextCheckpoint_ = 0;
  begin_ = true;
}

void BackwardRecord::stop() {
  if (!machine_) return;
  if (machine_->host == &host_) machine_->host = host_.real;
  machine_ = nullptr;
  checkpoints_.clear();
  bytes_ = 0;
  effects_.clear();
}

void BackwardRecord::runStarts(uint64_t at) {
  landing_ = snapshots_.snapshot();
  landingAt_ = at;
  nextCheckpoint_ = 0;
}

std::optional<uint64_t> BackwardRecord::oldest() const {
  if (checkpoints_.empty()) return std::nullopt;
  return checkpoints_.front().at;
}

void BackwardRecord::take(uint64_t at) {
  Checkpoint c;
  c.at = at;
  c.state = snapshots_.snapshot();
  if (c.state.empty()) return;
  if (begin_) {
    // The recording begins again here: nothing before it may be replayed.
    checkpoints_.clear();
    bytes_ = 0;
    effects_.clear();
    begin_ = false;
  }
  if (landingAt_ == at) c.landing = std::move(landing_);
  landingAt_ = UINT64_MAX;
  // A second checkpoint at the same count replaces the first.
  if (!checkpoints_.empty() && checkpoints_.back().at == at) {
    if (c.landing.empty()) c.landing = std::move(checkpoints_.back().landing);
    dropNewest();
  }
  bytes_ += c.state.size() + c.landing.size();
  checkpoints_.push_back(std::move(c));
  while (checkpoints_.size() > 1 && (checkpoints_.size() > kMaxCheckpoints || bytes_ > kMaxBytes)) {
    bytes_ -= checkpoints_.front().state.size() + checkpoints_.front().landing.size();
    checkpoints_.pop_front();
  }
  while (!effects_.empty() && effects_.front() < checkpoints_.front().at) effects_.pop_front();
}

void BackwardRecord::checkpointBefore(const Machine& m) {
  const uint64_t n = m.instructionsExecuted;
  // Keys, menu items or any other change between two recorded instructions
  // (a load, an edit by the monitor) begin the recording again.
  if (m.inputEvents != inputs_ || n != expected_) {
    begin_ = true;
    inputs_ = m.inputEvents;
  }
  if (begin_ || n >= nextCheckpoint_) {
    take(n);
    nextCheckpoint_ = n + kInterval;
    last_ = outside(m);
  }
}

void BackwardRecord::effectDone(const Machine& m) {
  // The instruction reached outside: never replayed, a checkpoint follows it.
  effects_.push_back(m.instructionsExecuted - 1);
  nextCheckpoint_ = 0;
  last_ = outside(m);
}

void BackwardRecord::dropNewest() {
  bytes_ -= checkpoints_.back().state.size() + checkpoints_.back().landing.size();
  checkpoints_.pop_back();
}

std::vector<uint64_t> BackwardRecord::checkpointCounts() const {
  std::vector<uint64_t> out;
  for (const Checkpoint& c : checkpoints_) out.push_back(c.at);
  return out;
}

std::optional<uint64_t> BackwardRecord::restoreAtOrBefore(uint64_t target, bool& landed, bool mayLand) {
  for (auto c = checkpoints_.rbegin(); c != checkpoints_.rend(); ++c) {
    if (c->at > target) continue;
    landed = mayLand && c->at == target && !c->landing.empty();
    if (!snapshots_.restore(landed ? c->landing : c->state)) return std::nullopt;
    return c->at;
  }
  return std::nullopt;
}

void BackwardRecord::resume() {
  if (!machine_) return;
  expected_ = machine_->instructionsExecuted;
  inputs_ = machine_->inputEvents;
}

size_t BackwardRecord::effectsBetween(uint64_t from, uint64_t to) const {
  return static_cast<size_t>(std::count_if(effects_.begin(), effects_.end(),
                                           [&](uint64_t e) { return e >= from && e < to; }));
}

void BackwardRecord::truncateAfter(uint64_t at) {
  while (!checkpoints_.empty() && checkpoints_.back().at > at) dropNewest();
  while (!effects_.empty() && effects_.back() >= at) effects_.pop_back();
}
