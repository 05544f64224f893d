// The page's Host. A box, a chooser or a sleep suspends the machine's stack
// (Asyncify) and hands the page its turn; the machine goes on where it
// stopped once the page answers.
#include "web_host.h"

#include <emscripten.h>

#include <cstdlib>
#include <ctime>

#include "core/machine.h"
#include "core/memory.h"
#include "page_input.h"
#include "frontend/front_end.h"

namespace {

// A string the page allocated with malloc, taken over (nothing: cancelled).
std::optional<std::string> takePageString(char* s) {
  if (!s) return std::nullopt;
  std::string r(s);
  std::free(s);
  return r;
}

}  // namespace

EM_ASYNC_JS(int, pageMessageBox, (const char* text, const char* caption, int buttons, int icon), {
  return await Module.d328Page.messageBox(UTF8ToString(text), UTF8ToString(caption), buttons, icon);
});

EM_ASYNC_JS(char*, pageNumberDialog, (const char* title, const char* label, const char* note), {
  const value = await Module.d328Page.numberDialog(UTF8ToString(title), UTF8ToString(label), UTF8ToString(note));
  return value === null ? 0 : allocateUTF8(value);
});

EM_ASYNC_JS(char*, pageFileChooser, (int save, const char* filterText, const char* pattern, const char* proposed), {
  const path = await Module.d328Page.chooseFile(save !== 0, UTF8ToString(filterText), UTF8ToString(pattern),
                                                UTF8ToString(proposed));
  return path === null ? 0 : allocateUTF8(path);
});

// A turn for the page without the clamping of timers: a message to itself.
EM_ASYNC_JS(void, pageTurn, (), { await Module.d328Page.turn(); });

EM_JS(void, pageSetTitle, (const char* title), { document.title = UTF8ToString(title); });
EM_JS(void, pageMenuItem, (int id, int checked, int enabled),
      { Module.d328Page.menuItem(id, checked, enabled); });

Answer WebHost::messageBox(const std::string& text, const std::string& caption, Buttons buttons, Icon icon) {
  const int answer = pageMessageBox(text.c_str(), caption.c_str(), int(buttons), int(icon));
  lastYield_ = emscripten_get_now();
  return static_cast<Answer>(answer);
}

std::optional<unsigned> WebHost::askNumber(const NumberDialog& d) {
  std::optional<std::string> field = takePageString(pageNumberDialog(d.title.c_str(), d.label.c_str(), d.note.c_str()));
  lastYield_ = emscripten_get_now();
  if (!field) return std::nullopt;
  return readNumberField(*field);
}

std::optional<std::string> WebHost::chooseFileToOpen(const std::string& filterText, const std::string& pattern) {
  return takePageString(pageFileChooser(0, filterText.c_str(), pattern.c_str(), ""));
}

std::optional<std::string> WebHost::chooseFileToSave(const std::string& filterText, const std::string& pattern,
                                                     const std::string& proposedName) {
  return takePageString(pageFileChooser(1, filterText.c_str(), pattern.c_str(), proposedName.c_str()));
}

uint32_t WebHost::tickCount() { return uint32_t(emscripten_get_now()); }

void WebHost::sleepMs(unsigned ms) {
  if (!started) return;
  emscripten_sleep(ms);
  lastYield_ = emscripten_get_now();
}

EM_ASYNC_JS(void, pageIdleWait, (unsigned ms), { await Module.d328Page.idleWait(ms); });

// A stopped machine shows a new frame only after input, for the blink of the
// cursor or the lines, or when the clock's second changes: until then the
// page waits without a pass.
void WebHost::waitWhileIdle() {
  if (!machine || pageInputWaiting() || !deferred_.empty()) return;
  pageIdleWait(untilBlinkDue(*machine, tickCount()));
  lastYield_ = emscripten_get_now();
}

void WebHost::yieldIfDue() {
  const double now = emscripten_get_now();
  if (now - lastYield_ < 12) return;
  pageTurn();
  lastYield_ = emscripten_get_now();
}

LocalTime WebHost::localTime() {
  std::time_t now = std::time(nullptr);
  std::tm t{};
  localtime_r(&now, &t);
  return {t.tm_hour, t.tm_min, t.tm_sec, t.tm_mday, t.tm_mon + 1, t.tm_year + 1900};
}

void WebHost::setTitle(const std::string& title) { pageSetTitle(title.c_str()); }

void WebHost::checkMenuItem(int id, bool checked) { pageMenuItem(id, checked ? 1 : 0, -1); }

void WebHost::enableMenuItem(int id, bool enabled) { pageMenuItem(id, -1, enabled ? 1 : 0); }

// A frame counts (clock, FPS, blink) whenever it is computed; it is drawn
// only when it differs from the one on the canvas.
void WebHost::drawAndPresent() {
  if (!machine || !renderer.ready()) return;
  computeFrame(*machine, frame_);
  if (onScreenValid_ && frame_ == onScreen_) return;
  renderer.render(frame_);
  onScreen_ = frame_;
  onScreenValid_ = true;
}

void WebHost::clearAndPresent() {
  renderer.clear();
  onScreenValid_ = false;
}

void WebHost::deferBox(const DeferredBox& box) { deferred_.push_back(box); }

void WebHost::showDeferredBoxes() {
  if (!machine) return;
  std::vector<DeferredBox> boxes;
  boxes.swap(deferred_);
  for (const DeferredBox& b : boxes) showDeferredBox(*machine, b);
}

void WebHost::pumpEvents() {
  if (machine) deliverPageInput(*machine, *this);
}
