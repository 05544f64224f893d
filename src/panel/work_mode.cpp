// Work mode of a stopped machine: routes a key to the number keys, the Shift
// operators, the transfers, the tape and start keys, the label of an armed
// jump, or the direct code typed with Ctrl, in that order.
#include "panel/work_mode.h"

#include "core/machine.h"
#include "core/vk.h"
#include "panel/panel_support.h"

void workKey(Machine& m, int vk, bool shift, bool ctrl) {
  PanelState& p = m.panel;
  const bool plain = !shift && !ctrl;
  if (isDigitKey(vk) && plain && m.ins.entryDigits < 13 && p.jumpArmed) {
    p.jumpShowOnly = 0;  // F stops at the label only in the paired and letter forms
    return jumpAndStart(m, 7, digitOf(vk));
  }
  if (numberKey(m, vk, plain)) return;
  if (!ctrl) {
    if (shift && shiftOperator(m, vk)) return;
    if (transferKey(m, vk)) return;
    if (!shift && (tapeKey(m, vk) || startKey(m, vk))) return;
  }
  if (p.jumpArmed) {
    if (isDigitKey(vk)) return labelDigit(m, digitOf(vk));
    if (vk == 'M') return jumpAndStart(m, 4, 8);
    if (vk == 'X' && !shift) return jumpAndStart(m, 7, 15);
  }
  if (!ctrl) {
    // Any other key abandons a direct code begun with Ctrl (Shift itself is
    // a modifier held for a label pair and does not count).
    if (vk != VK_SHIFT && p.entryCount > 0 && p.entryCount < p.entryLength) abandonEntry(m);
    return;
  }
  if (isDigitKey(vk)) return directCodeDigit(m, digitOf(vk));
  presetRegisterCode(m, vk);
}
