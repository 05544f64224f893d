#pragma once
// The Host of the real window: boxes, dialogs and choosers of FLTK, the
// monotonic clock, the keyboard state of the last event, the window's title
// and menu marks, and frames drawn with OpenGL.
#include <chrono>

#include "frontend/front_end.h"

class MainWindow;

class FltkHost : public Host {
 public:
  void attach(MainWindow* window) { window_ = window; }

  Answer messageBox(const std::string& text, const std::string& caption, Buttons buttons, Icon icon) override;
  std::optional<unsigned> askNumber(const NumberDialog& dialog) override;
  std::optional<std::string> chooseFileToOpen(const std::string& filterText, const std::string& pattern) override;
  std::optional<std::string> chooseFileToSave(const std::string& filterText, const std::string& pattern,
                                              const std::string& proposedName) override;
  uint32_t tickCount() override;
  void sleepMs(unsigned ms) override;
  LocalTime localTime() override;
  bool shiftHeld() override;
  bool ctrlHeld() override;
  bool capsLockOn() override;
  void setTitle(const std::string& title) override;
  void checkMenuItem(int id, bool checked) override;
  void enableMenuItem(int id, bool enabled) override;
  void drawAndPresent() override;
  void clearAndPresent() override;
  void pumpEvents() override;

  // While set, sleeps are the run loop's pacing between idle passes: they
  // wait for window events instead, up to the same time, and the events that
  // arrive are handled at once. Sleeps inside an instruction stay sleeps.
  void setPacing(bool on) { pacing_ = on; }
  // The next file chooser answers with this path instead of asking (the
  // monitor's press menu:open-tape=PATH).
  void answerNextChooser(const std::string& path) { nextChooserAnswer_ = path; }
  // The monitor's press holds Shift and Ctrl (and toggles Caps Lock) here as
  // a hand would on the keyboard; time:MS moves the clock on.
  HeldModifiers pressed;
  void advanceClock(uint64_t ms) { clockAhead_ += std::chrono::milliseconds(ms); }

 private:
  MainWindow* window_ = nullptr;
  bool pacing_ = false;
  std::optional<std::string> nextChooserAnswer_;
  std::optional<std::string> takeChooserAnswer();
  std::chrono::steady_clock::time_point start_ = std::chrono::steady_clock::now();
  std::chrono::milliseconds clockAhead_{0};
};
