// The page's Host. A box, a chooser or the number dialog is shown by the
// page's main thread; the machine's thread waits for its answer.
#include "web_host.h"

#include <emscripten.h>

#include <chrono>
#include <ctime>
#include <utility>

#include "page_bridge.h"
#include "page_frames.h"
#include "page_input.h"
#include "page_waits.h"

namespace {

// Asks the page's main thread for a file chooser and waits for the path.
std::optional<std::string> chooseFile(bool save, const std::string& filterText, const std::string& pattern,
                                      const std::string& proposed) {
  pageChooseFile(save, filterText, pattern, proposed);
  return awaitPageReply().text;
}

}  // namespace

// The strings stay alive while this thread waits for the answer; the page
// reads them before its dialog opens.
Answer WebHost::messageBox(const std::string& text, const std::string& caption, Buttons buttons, Icon icon) {
  pageMessageBox(text, caption, int(buttons), int(icon));
  return static_cast<Answer>(awaitPageReply().value);
}

std::optional<unsigned> WebHost::askNumber(const NumberDialog& d) {
  pageNumberDialog(d.title, d.label, d.note);
  const std::optional<std::string> field = awaitPageReply().text;
  if (!field) return std::nullopt;
  return readNumberField(*field);
}

std::optional<std::string> WebHost::chooseFileToOpen(const std::string& filterText, const std::string& pattern) {
  if (nextChooserAnswer_) return std::exchange(nextChooserAnswer_, std::nullopt);
  return chooseFile(false, filterText, pattern, "");
}

std::optional<std::string> WebHost::chooseFileToSave(const std::string& filterText, const std::string& pattern,
                                                     const std::string& proposedName) {
  if (nextChooserAnswer_) return std::exchange(nextChooserAnswer_, std::nullopt);
  return chooseFile(true, filterText, pattern, proposedName);
}

uint32_t WebHost::tickCount() { return uint32_t(uint64_t(emscripten_get_now()) + clockAhead_); }

void WebHost::sleepMs(unsigned ms) {
  if (started) sleepOnPage(ms);
}

// A stopped machine shows a new frame only after input, for the blink of the
// cursor or the lines, or when the clock's second changes: until then its
// thread waits without a pass.
void WebHost::waitWhileIdle() {
  if (!machine || pageInputWaiting()) return;
  using namespace std::chrono;
  const auto sinceEpoch = duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
  const unsigned untilSecond = unsigned(1001 - sinceEpoch % 1000);
  const unsigned blink = untilBlinkDue(*machine, tickCount());
  waitForInput(blink < untilSecond ? blink : untilSecond);
}

LocalTime WebHost::localTime() {
  std::time_t now = std::time(nullptr);
  std::tm t{};
  localtime_r(&now, &t);
  return {t.tm_hour, t.tm_min, t.tm_sec, t.tm_mday, t.tm_mon + 1, t.tm_year + 1900};
}

void WebHost::setTitle(const std::string& title) {
  pageTitle(title);
}

void WebHost::checkMenuItem(int id, bool checked) {
  pageMenuItem(id, checked ? 1 : 0, -1);
}

void WebHost::enableMenuItem(int id, bool enabled) {
  pageMenuItem(id, -1, enabled ? 1 : 0);
}

// A frame counts (clock, FPS, blink) whenever it is computed; it goes to the
// page only when it differs from the one handed over last.
void WebHost::drawAndPresent() {
  if (!machine || !started) return;
  computeFrame(*machine, frame_);
  if (postedValid_ && frame_ == posted_) return;
  postFrame(frame_);
  posted_ = frame_;
  postedValid_ = true;
}

void WebHost::clearAndPresent() {
  posted_ = Frame{};
  postedValid_ = true;
  postFrame(posted_);
}

void WebHost::pumpEvents() {
  if (machine) deliverPageInput(*machine, *this);
}
