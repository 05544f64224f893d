#pragma once
// Everything the machine needs from the outside world. The window shell, the
// headless runner and the tests each provide one Host; nothing outside src/shells
// talks to a window system directly.
#include <cstdint>
#include <optional>
#include <string>

enum class Buttons { Ok, YesNo, YesNoCancel };
enum class Icon { None, Exclamation, Information, Question };
enum class Answer { Ok, Yes, No, Cancel };

// The one number dialog of the program (delay calibration).
struct NumberDialog {
  std::string title;
  std::string label;
  std::string note;
};

struct LocalTime {
  int hour = 0, minute = 0, second = 0;
  int day = 1, month = 1, year = 2000;
};

// Menu item identifiers of the main window.
enum MenuId : int {
  MENU_DISPLAY = 40001,
  MENU_MACHINE = 40002,
  MENU_OPEN_TAPE = 40003,
  MENU_CLOSE_TAPE = 40004,
  MENU_EXIT = 40006,
  MENU_SAVE_STATE = 40010,
  MENU_LOAD_STATE = 40011,
};

class Host {
 public:
  virtual ~Host() = default;

  // Modal box over the main window; returns the button chosen.
  virtual Answer messageBox(const std::string& text, const std::string& caption, Buttons buttons,
                            Icon icon) = 0;
  // OK gives the field read as an unsigned number (0 when unreadable); Cancel gives nothing.
  virtual std::optional<unsigned> askNumber(const NumberDialog& dialog) = 0;
  // File choosers with one filter entry ("Text files", "*.txt").
  virtual std::optional<std::string> chooseFileToOpen(const std::string& filterText,
                                                      const std::string& pattern) = 0;
  virtual std::optional<std::string> chooseFileToSave(const std::string& filterText,
                                                      const std::string& pattern,
                                                      const std::string& proposedName) = 0;

  // Time.
  virtual uint32_t tickCount() = 0;
  virtual void sleepMs(unsigned ms) = 0;
  virtual LocalTime localTime() = 0;

  // Keyboard state.
  virtual bool shiftHeld() = 0;
  virtual bool ctrlHeld() = 0;
  virtual bool capsLockOn() = 0;

  // Window decorations.
  virtual void setTitle(const std::string& title) = 0;
  virtual void checkMenuItem(int id, bool checked) = 0;
  virtual void enableMenuItem(int id, bool enabled) = 0;

  // Frames: draw the machine's current display model and present it; or
  // present an empty (black) frame.
  virtual void drawAndPresent() = 0;
  virtual void clearAndPresent() = 0;

  // Lets the window handle waiting events during a long operation (keys,
  // repaint). The window procedure sees them while the tape is busy.
  virtual void pumpEvents() {}
};
