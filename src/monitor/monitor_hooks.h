#pragma once
// The monitor's watcher of executed instructions: the history and the
// backward recording, through the machine's instruction observer. It is
// attached while either is on; an observer attached before it (the trace) is
// called after it.
#include "core/observer.h"
#include "monitor/backward_record.h"
#include "monitor/history.h"

struct Machine;

class MonitorHooks : public InstructionObserver {
 public:
  MonitorHooks(Machine& m, History& history, BackwardRecord& record) : m_(m), history_(history), record_(record) {}
  ~MonitorHooks() override { detach(); }
  // Attaches or detaches as the history and the recording are on or off.
  void update();

  void beforeInstruction(const Machine& m) override {
    if (history_.on) history_.record(m.PC);
    if (record_.on()) record_.beforeInstruction(m);
    if (next_) next_->beforeInstruction(m);
  }
  void afterInstruction(const Machine& m) override {
    if (record_.on()) record_.afterInstruction(m);
    if (next_) next_->afterInstruction(m);
  }

 private:
  Machine& m_;
  History& history_;
  BackwardRecord& record_;
  InstructionObserver* next_ = nullptr;
  bool attached_ = false;

  void detach();
};
