// The page's input queue and its delivery to the window procedure.
#include "page_input.h"

#include <deque>

#include "core/vk.h"
#include "d328-run/tokens.h"
#include "ui/window_procedure.h"
#include "web_host.h"

namespace {

struct PageEvent {
  enum class Kind { KeyDown, KeyUp, Menu } kind;
  int code;
  int modifiers;
};

std::deque<PageEvent> queue;
int tokenModifiers = 0;  // Ctrl held across Ctrl+ tokens
bool keyDown[256] = {};  // keys whose press the machine has seen

constexpr int kShift = 1, kCtrl = 2, kCaps = 4;

void queueTokenKey(bool down, int vk) {
  queue.push_back({down ? PageEvent::Kind::KeyDown : PageEvent::Kind::KeyUp, vk, tokenModifiers});
}

}  // namespace

void queuePageKey(bool down, int vk, int modifiers) {
  if (vk <= 0 || vk > 255) return;
  queue.push_back({down ? PageEvent::Kind::KeyDown : PageEvent::Kind::KeyUp, vk, modifiers});
}

void queuePageMenu(int id) { queue.push_back({PageEvent::Kind::Menu, id, 0}); }

bool queueKeyToken(const char* token) {
  const std::optional<KeyToken> k = parseKeyToken(token ? token : "");
  if (!k) return false;
  // Modifiers go down first and come up last, as on a keyboard.
  if (!k->ctrl && (tokenModifiers & kCtrl)) {
    tokenModifiers &= ~kCtrl;
    queueTokenKey(false, VK_CONTROL);
  }
  if (k->ctrl && !(tokenModifiers & kCtrl)) {
    tokenModifiers |= kCtrl;
    queueTokenKey(true, VK_CONTROL);
  }
  if (k->shift) {
    tokenModifiers |= kShift;
    queueTokenKey(true, VK_SHIFT);
  }
  if (k->vk == VK_CAPITAL) tokenModifiers ^= kCaps;
  queueTokenKey(true, k->vk);
  queueTokenKey(false, k->vk);
  if (k->shift) {
    tokenModifiers &= ~kShift;
    queueTokenKey(false, VK_SHIFT);
  }
  return true;
}

bool pageInputWaiting() { return !queue.empty(); }

void deliverPageInput(Machine& m, WebHost& host) {
  while (!queue.empty()) {
    const PageEvent e = queue.front();
    queue.pop_front();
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
      case PageEvent::Kind::Menu:
        onMenu(m, e.code);
        break;
    }
  }
}
