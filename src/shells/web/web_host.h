#pragma once
// The Host of the page: the page's dialogs for the boxes and choosers, the
// page clock, real sleeps that hand the page its turn (the machine's stack
// waits meanwhile), the modifier state of the key being delivered, the menu
// marks of the page's menu bar and WebGL frames.
#include <cstdint>
#include <string>
#include <vector>

#include "frontend/front_end.h"
#include "webgl_renderer.h"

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
  // Only the instructions the build found waiting may wait (their stack is
  // the one that can be suspended); a box from inside a memory write waits
  // for the end of the instruction.
  bool waitsAnywhere() override { return false; }
  void deferBox(const DeferredBox& box) override;
  // Shows the boxes deferred since the last call, in order.
  void showDeferredBoxes();

  // Gives the page its turn when the machine has kept it longer than a
  // moment (a running program that never sleeps).
  void yieldIfDue();
  // Waits, with the machine stopped, until a frame could differ or input comes.
  void waitWhileIdle();

  Machine* machine = nullptr;
  WebGlRenderer renderer;
  // Before the first frame a sleep would only hold the page back.
  bool started = false;

 private:
  std::vector<DeferredBox> deferred_;
  double lastYield_ = 0;
  Frame frame_;
  Frame onScreen_;
  bool onScreenValid_ = false;
};
