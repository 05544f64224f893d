// The Host of the real window: FLTK's boxes and choosers, the monotonic
// clock, the keyboard state, the title, the menu marks and GL frames.
#include "fltk_host.h"

#include <FL/Fl.H>

#include <ctime>
#include <thread>

#include "dialogs.h"
#include "main_window.h"

Answer FltkHost::messageBox(const std::string& text, const std::string& caption, Buttons buttons, Icon icon) {
  return showMessageBox(window_, text, caption, buttons, icon);
}

std::optional<unsigned> FltkHost::askNumber(const NumberDialog& dialog) { return showNumberDialog(window_, dialog); }

std::optional<std::string> FltkHost::takeChooserAnswer() {
  std::optional<std::string> answer;
  answer.swap(nextChooserAnswer_);
  return answer;
}

std::optional<std::string> FltkHost::chooseFileToOpen(const std::string& filterText, const std::string& pattern) {
  if (auto answer = takeChooserAnswer()) return answer;
  return showFileChooser(false, filterText, pattern, "");
}

std::optional<std::string> FltkHost::chooseFileToSave(const std::string& filterText, const std::string& pattern,
                                                      const std::string& proposedName) {
  if (auto answer = takeChooserAnswer()) return answer;
  return showFileChooser(true, filterText, pattern, proposedName);
}

uint32_t FltkHost::tickCount() {
  using namespace std::chrono;
  return uint32_t(duration_cast<milliseconds>(steady_clock::now() - start_ + clockAhead_).count());
}

void FltkHost::sleepMs(unsigned ms) {
  // Before the window exists (the reset at start-up) a pause would only hold
  // back the first frame: there is nothing on the screen to pause over.
  if (!window_) return;
  if (!pacing_) {
    std::this_thread::sleep_for(std::chrono::milliseconds(ms));
    return;
  }
  // Fl::wait returns early when it handled an event; wait out the rest.
  const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
  for (auto now = std::chrono::steady_clock::now(); now < end && Fl::first_window();
       now = std::chrono::steady_clock::now())
    Fl::wait(std::chrono::duration<double>(end - now).count());
}

LocalTime FltkHost::localTime() {
  std::time_t now = std::time(nullptr);
  std::tm t{};
  localtime_r(&now, &t);
  return {t.tm_hour, t.tm_min, t.tm_sec, t.tm_mday, t.tm_mon + 1, t.tm_year + 1900};
}

bool FltkHost::shiftHeld() { return pressed.shift || Fl::event_state(FL_SHIFT) != 0; }
bool FltkHost::ctrlHeld() { return pressed.ctrl || Fl::event_state(FL_CTRL) != 0; }
bool FltkHost::capsLockOn() { return pressed.capsLock != (Fl::event_state(FL_CAPS_LOCK) != 0); }

void FltkHost::setTitle(const std::string& title) {
  if (window_) window_->copy_label(title.c_str());
}

void FltkHost::checkMenuItem(int id, bool checked) {
  if (!window_) return;
  if (Fl_Menu_Item* item = window_->item(id)) checked ? item->set() : item->clear();
}

void FltkHost::enableMenuItem(int id, bool enabled) {
  if (!window_) return;
  if (Fl_Menu_Item* item = window_->item(id)) enabled ? item->activate() : item->deactivate();
}

void FltkHost::drawAndPresent() {
  if (window_) window_->view()->drawFrameNow();
}

void FltkHost::pumpEvents() { Fl::check(); }

void FltkHost::clearAndPresent() {
  if (window_) window_->view()->clearNow();
}
