// The panel's tape keys in work mode: L loads a program (LOADP at PC), Z saves
// X (SAVEX), Left rewinds (REW) and Right winds on (FORW).
#include "core/handlers.h"
#include "core/machine.h"
#include "core/vk.h"
#include "panel/panel_support.h"
#include "panel/work_mode.h"

namespace {

void tapeInstruction(Machine& m, void (*handler)(Machine&), int B1, int A1, int B2, int A2) {
  m.B2 = B2;
  m.A2 = A2;
  operate(m, handler, B1, A1);
}

}  // namespace

bool tapeKey(Machine& m, int vk) {
  switch (vk) {
    case 'L':
      if (firstPress(m, vk)) {
        m.programMode = 0;
        m.B1 = 5;
        m.A1 = 13;
        op::loadpAt(m, m.PC);
      }
      return true;
    case 'Z':
      if (firstPress(m, vk)) {
        m.programMode = 0;
        tapeInstruction(m, op::savex, 12, 3, 0, 0);
      }
      return true;
    case VK_LEFT: tapeInstruction(m, op::rew, 12, 0, 0, 0); return true;
    case VK_RIGHT: tapeInstruction(m, op::forw, 4, 12, 12, 9); return true;
    default: return false;
  }
}
