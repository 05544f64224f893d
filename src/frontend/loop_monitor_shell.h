#pragma once
// The monitor's way into a shell whose own loop runs the machine (the window):
// press applies the runner's tokens as the user's keys, menu items and typing,
// the state files go through the File menu's own saving and loading.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "monitor/monitor.h"

struct Machine;
struct HeldModifiers;

class LoopMonitorShell : public MonitorShell {
 public:
  // held: what the shell's Host answers for Shift, Ctrl and Caps Lock besides
  // the real keys. answerChooser: the path that the next file chooser answers
  // with (menu:open-tape=PATH and the like). advanceClock: time:MS moves the
  // shell's clock on.
  LoopMonitorShell(Machine& m, HeldModifiers& held, std::function<void(const std::string&)> answerChooser,
                   std::function<void(uint64_t)> advanceClock)
      : m_(m), held_(held), answerChooser_(std::move(answerChooser)), advanceClock_(std::move(advanceClock)) {}

  // Every token of the runner, read as the runner reads it (a wrong one
  // refuses the whole line). Keys, menu items and type: go to the machine
  // and the shell's loop runs what they started; run:N runs at most N
  // instructions at once.
  std::string press(const std::vector<std::string>& tokens) override;
  // The window's loop runs the machine: nothing runs here.
  bool runUntilStop() override { return false; }
  bool loopRunsMachine() const override { return true; }
  bool saveState(const std::string& path) override;
  bool loadState(const std::string& path) override;
  std::string snapshot() override;
  bool restore(const std::string& state) override;

 private:
  Machine& m_;
  HeldModifiers& held_;
  std::function<void(const std::string&)> answerChooser_;
  std::function<void(uint64_t)> advanceClock_;
};
