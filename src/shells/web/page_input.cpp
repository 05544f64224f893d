// The page's input queue, filled on the page's main thread and delivered to
// the front end on the machine's thread.
#include "page_input.h"

#include <algorithm>
#include <deque>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "frontend/front_end.h"
#include "page_bridge.h"
#include "page_monitor.h"
#include "page_protocol.h"
#include "page_waits.h"
#include "web_host.h"

namespace {

struct PageEvent {
  enum class Kind { KeyDown, KeyUp, Menu, Token, Typed, Settle, Monitor } kind;
  int code = 0;  // the virtual key, the menu item, the typed code or the settle request's number
  int modifiers = 0;
  KeyToken token{};
  MonitorRequest monitor{};
};

std::mutex mutex;
std::deque<PageEvent> queue;
int lastSettle = 0;  // the last settle request's number (under the lock)

// The machine's thread only.
bool keyDown[256] = {};  // keys whose press the machine has seen
int settleAsked = 0, settleTold = 0;

void push(const PageEvent& e) {
  {
    std::lock_guard<std::mutex> lock(mutex);
    queue.push_back(e);
  }
  wakeMachine();
}

bool isInput(const PageEvent& e) {
  return e.kind != PageEvent::Kind::Typed && e.kind != PageEvent::Kind::Settle && e.kind != PageEvent::Kind::Monitor;
}

// The next event; a typed code only when `typedNow` (the machine can take
// it) or when a key, menu command or token waits behind it: that input is
// never held up by a program that does not read (the terminal's one-code
// buffer then keeps the last code, as for a typist faster than the program).
// The monitor's requests, which press no key, do not wait for typed codes.
std::optional<PageEvent> pop(bool typedNow) {
  std::lock_guard<std::mutex> lock(mutex);
  if (queue.empty()) return std::nullopt;
  if (queue.front().kind == PageEvent::Kind::Typed && !typedNow &&
      std::none_of(queue.begin(), queue.end(), isInput)) {
    const auto monitor = std::find_if(queue.begin(), queue.end(),
                                      [](const PageEvent& e) { return e.kind == PageEvent::Kind::Monitor; });
    if (monitor == queue.end()) return std::nullopt;
    PageEvent e = *monitor;
    queue.erase(monitor);
    return e;
  }
  PageEvent e = queue.front();
  queue.pop_front();
  return e;
}

}  // namespace

void queuePageKey(bool down, int vk, int modifiers) {
  if (vk <= 0 || vk > 255) return;
  push({down ? PageEvent::Kind::KeyDown : PageEvent::Kind::KeyUp, vk, modifiers});
}

void queuePageMenu(int id) { push({PageEvent::Kind::Menu, id}); }

void queueTypedText(const char* text) {
  const std::vector<int> codes = codesOfTypedText(text);
  if (codes.empty()) return;
  {
    std::lock_guard<std::mutex> lock(mutex);
    for (int c : codes) queue.push_back({PageEvent::Kind::Typed, c});
  }
  wakeMachine();
}

bool queueKeyToken(const char* token) {
  const std::optional<KeyToken> k = parseKeyToken(token ? token : "");
  if (!k) return false;
  push({PageEvent::Kind::Token, 0, 0, *k});
  return true;
}

void queueMonitorRequest(const MonitorRequest& r) {
  PageEvent e{PageEvent::Kind::Monitor};
  e.monitor = r;
  push(e);
}

int queueSettle() {
  int n;
  {
    std::lock_guard<std::mutex> lock(mutex);
    n = ++lastSettle;
    queue.push_back({PageEvent::Kind::Settle, n});
  }
  wakeMachine();
  return n;
}

bool pageInputWaiting() {
  std::lock_guard<std::mutex> lock(mutex);
  return !queue.empty();
}

bool deliverPageInput(Machine& m, WebHost& host) {
  static KeyTokenPress tokens(m, host);
  bool any = false;
  // A program reads one typed code at a time: the next waits until it has
  // taken the one before (as the runner settles between them).
  bool typed = false;
  const auto typedNow = [&] {
    return !typed && (!machineRunning(m) || waitsForTerminalKey(m));
  };
  while (const std::optional<PageEvent> next = pop(typedNow())) {
    const PageEvent& e = *next;
    any = true;
    if (e.kind == PageEvent::Kind::Typed) {
      tokens.releaseCtrl();
      typeTerminalCode(m, tokens, e.code);
      typed = true;
      continue;
    }
    if (e.kind == PageEvent::Kind::Settle) {
      settleAsked = e.code;
      continue;
    }
    if (e.kind == PageEvent::Kind::Monitor) {
      takeMonitorRequest(e.monitor);
      continue;
    }
    if (e.kind == PageEvent::Kind::Token) {
      // Ctrl stays down across consecutive Ctrl+ tokens, as in the runner.
      tokens.press(e.token, true);
      continue;
    }
    tokens.releaseCtrl();
    host.shift = (e.modifiers & kPageShift) != 0 || (e.kind == PageEvent::Kind::KeyDown && e.code == VK_SHIFT);
    host.ctrl = (e.modifiers & kPageCtrl) != 0 || (e.kind == PageEvent::Kind::KeyDown && e.code == VK_CONTROL);
    host.capsLock = (e.modifiers & kPageCapsLock) != 0;
    switch (e.kind) {
      case PageEvent::Kind::KeyDown:
        keyDown[e.code] = true;
        onKeyDown(m, e.code);
        break;
      case PageEvent::Kind::KeyUp:
        // A release whose press went to a page dialog is not a key of the machine.
        if (!keyDown[e.code]) break;
        keyDown[e.code] = false;
        onKeyUp(m, e.code);
        break;
      default:
        onMenu(m, e.code);
        break;
    }
  }
  return any;
}

void reportSettled(const Machine& m) {
  if (settleAsked == settleTold || pageInputWaiting()) return;
  if (machineRunning(m) && !quitRequested(m) && !waitsForTerminalKey(m)) return;
  settleTold = settleAsked;
  pageSettledUpTo(settleTold);
}
