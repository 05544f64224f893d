// The page's input queue and its delivery to the front end.
#include "page_input.h"

#include <deque>
#include <optional>
#include <string>

#include "frontend/front_end.h"
#include "web_host.h"

namespace {

struct PageEvent {
  enum class Kind { KeyDown, KeyUp, Menu, Token } kind;
  int code = 0;
  int modifiers = 0;
  KeyToken token{};
};

std::deque<PageEvent> queue;
bool keyDown[256] = {};  // keys whose press the machine has seen

constexpr int kShift = 1, kCtrl = 2, kCaps = 4;

}  // namespace

void queuePageKey(bool down, int vk, int modifiers) {
  if (vk <= 0 || vk > 255) return;
  queue.push_back({down ? PageEvent::Kind::KeyDown : PageEvent::Kind::KeyUp, vk, modifiers});
}

void queuePageMenu(int id) { queue.push_back({PageEvent::Kind::Menu, id}); }

bool queueKeyToken(const char* token) {
  const std::optional<KeyToken> k = parseKeyToken(token ? token : "");
  if (!k) return false;
  queue.push_back({PageEvent::Kind::Token, 0, 0, *k});
  return true;
}

bool pageInputWaiting() { return !queue.empty(); }

void deliverPageInput(Machine& m, WebHost& host) {
  static KeyTokenPress tokens(m, host);
  while (!queue.empty()) {
    const PageEvent e = queue.front();
    queue.pop_front();
    if (e.kind == PageEvent::Kind::Token) {
      // Ctrl stays down across consecutive Ctrl+ tokens, as in the runner.
      tokens.press(e.token, true);
      continue;
    }
    tokens.releaseCtrl();
    host.shift = (e.modifiers & kShift) != 0 || (e.kind == PageEvent::Kind::KeyDown && e.code == VK_SHIFT);
    host.ctrl = (e.modifiers & kCtrl) != 0 || (e.kind == PageEvent::Kind::KeyDown && e.code == VK_CONTROL);
    host.capsLock = (e.modifiers & kCaps) != 0;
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
}
