#pragma once
// The Host of the page, on the machine's thread: the page's dialogs for the
// boxes and choosers (the thread waits for the answer where the window's
// loop would), the page clock, sleeps that block only this thread, the
// modifier state of the key being delivered, the menu marks of the page's
// menu bar, and frames handed to the page's main thread to draw.
#include <cstdint>
#include <optional>
#include <string>

#include "frontend/front_end.h"

struct Machine;

class WebHost : public Host, public HeldModifiers {
 public:
  Answer messageBox(const std::string& text, const std::string& caption, Buttons buttons, Icon icon) override;
  std::optional<unsigned> askNumber(const NumberDialog& dialog) override;
  std::optional<std::string> chooseFileToOpen(const std::string& filterText, const std::string& pattern) override;
  std::optional<std::string> chooseFileToSave(const std::string& filterText, const std::string& pattern,
                                              const std::string& proposedName) override;
  uint32_t tickCount() override;
  void sleepMs(unsigned ms) override;
  LocalTime localTime() override;
  bool shiftHeld() override { return shift; }
  bool ctrlHeld() override { return ctrl; }
  bool capsLockOn() override { return capsLock; }
  void setTitle(const std::string& title) override;
  void checkMenuItem(int id, bool checked) override;
  void enableMenuItem(int id, bool enabled) override;
  void drawAndPresent() override;
  void clearAndPresent() override;
  void pumpEvents() override;

  // Waits, with the machine stopped, until a frame could differ (the blink,
  // the clock's second) or input comes.
  void waitWhileIdle();
  // The next file chooser answers with this path instead of asking (the
  // monitor's press menu:open-tape=PATH); time:MS moves the clock on.
  void answerNextChooser(const std::string& path) { nextChooserAnswer_ = path; }
  void advanceClock(uint64_t ms) { clockAhead_ += ms; }

  Machine* machine = nullptr;
  // Before the first frame a sleep would only hold the page back.
  bool started = false;

 private:
  Frame frame_;
  // The frame handed to the page last.
  Frame posted_;
  bool postedValid_ = false;
  std::optional<std::string> nextChooserAnswer_;
  uint64_t clockAhead_ = 0;
};
