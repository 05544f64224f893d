#pragma once
// The monitor's way into a shell whose own loop runs the machine (the window):
// press applies key and menu tokens as the user's keys and menu items, the
// state files go through the File menu's own saving and loading.
#include <functional>
#include <string>
#include <vector>

#include "monitor/monitor.h"

struct Machine;

class LoopMonitorShell : public MonitorShell {
 public:
  // answerChooser: the path that the next file chooser answers with (the
  // menu items open-tape=PATH, save-state=PATH, load-state=PATH).
  LoopMonitorShell(Machine& m, std::function<void(const std::string&)> answerChooser)
      : m_(m), answerChooser_(std::move(answerChooser)) {}

  // Keys without Shift or Ctrl (pressed and released) and menu:ITEM tokens;
  // any other token refuses the whole line.
  std::string press(const std::vector<std::string>& tokens) override;
  // The window's loop runs the machine: nothing runs here.
  bool runUntilStop() override { return false; }
  bool saveState(const std::string& path) override;
  bool loadState(const std::string& path) override;

 private:
  Machine& m_;
  std::function<void(const std::string&)> answerChooser_;
};
