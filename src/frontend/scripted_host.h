#pragma once
// A Host without a window: answers come from a queue, boxes are recorded, time
// is virtual (a sleep advances the clock at once). The tests and the headless
// runner both use it.
#include <deque>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "core/host.h"

struct RecordedBox {
  std::string text;
  std::string caption;
  Buttons buttons;
  Icon icon;
  Answer answer;
};

// Modifier keys as a scripted shell's Host reports them (shiftHeld, ctrlHeld,
// capsLockOn); KeyTokenPress (frontend/front_end.h) sets them.
struct HeldModifiers {
  bool shift = false, ctrl = false, capsLock = false;
};

class ScriptedHost : public Host, public HeldModifiers {
 public:
  // Answers for the next boxes, in order. An OK box takes a queued answer only
  // when it is Ok; a Cancel given to a Yes/No box counts as No.
  std::deque<Answer> answers;
  Answer defaultAnswer = Answer::Yes;
  std::deque<std::string> files;      // paths for the file choosers ("-" or none left: cancelled)
  bool saveTakesProposedName = false; // a save chooser without a path left takes the proposed name
  std::deque<unsigned> numbers;       // values for the number dialog (empty: cancelled)
  std::vector<RecordedBox> boxes;     // every box shown, in order (while keepRecords)
  std::vector<NumberDialog> dialogs;  // every number dialog shown (while keepRecords)
  // Off, boxes and dialogs reach only the callbacks below and are not kept, so
  // that a box costs no memory however many follow (the headless runner).
  bool keepRecords = true;
  std::function<void(const RecordedBox&)> onBox;  // called after each box
  // Called after each number dialog with the value given (none: cancelled).
  std::function<void(const NumberDialog&, std::optional<unsigned>)> onNumberDialog;

  uint32_t now = 100000;  // virtual tick count
  LocalTime time{12, 34, 56, 14, 12, 2026};
  std::string title;
  std::map<int, bool> checked, enabled;
  int framesDrawn = 0, framesBlank = 0;
  std::function<void()> onDraw;  // called for every drawn frame

  Answer messageBox(const std::string& text, const std::string& caption, Buttons buttons,
                    Icon icon) override;
  std::optional<unsigned> askNumber(const NumberDialog& dialog) override;
  std::optional<std::string> chooseFileToOpen(const std::string& filterText,
                                              const std::string& pattern) override;
  std::optional<std::string> chooseFileToSave(const std::string& filterText, const std::string& pattern,
                                              const std::string& proposedName) override;
  // Ticks added by every tickCount(): time that passes while the machine works.
  uint32_t tickStep = 0;
  int pumps = 0;                 // pumpEvents() calls
  std::function<void()> onPump;  // called for every pump, as events arriving

  uint32_t tickCount() override { return now += tickStep; }
  void sleepMs(unsigned ms) override { now += ms; }
  LocalTime localTime() override { return time; }
  bool shiftHeld() override { return shift; }
  bool ctrlHeld() override { return ctrl; }
  bool capsLockOn() override { return capsLock; }
  void setTitle(const std::string& t) override { title = t; }
  void checkMenuItem(int id, bool on) override { checked[id] = on; }
  void enableMenuItem(int id, bool on) override { enabled[id] = on; }
  void drawAndPresent() override {
    ++framesDrawn;
    if (onDraw) onDraw();
  }
  void clearAndPresent() override { ++framesBlank; }
  void pumpEvents() override {
    ++pumps;
    if (onPump) onPump();
  }

  // Captions of the recorded boxes, for short assertions.
  std::vector<std::string> captions() const;
};

const char* answerName(Answer a);
