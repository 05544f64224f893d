// Direct codes: with Ctrl held, the panel's digit keys type an instruction in
// decimal digit pairs (B1 A1, and B2 A2 for a two-byte one) that is executed
// at once; the tetrad lamps show each pair. Ctrl with an operator key presets
// an X,C instruction so that only the register number remains to be typed.
#include "core/indicator.h"
#include "core/machine.h"
#include "core/memory.h"
#include "core/vk.h"
#include "core/x_register.h"
#include "instructions/dispatch.h"
#include "instructions/opcodes.h"
#include "panel/panel_support.h"
#include "panel/work_mode.h"

namespace {

// Number entry instructions (digits, point, E, NEG X, ...) keep an entry going.
bool keepsNumberEntry(int B1, int A1) {
  return (B1 == 7 && (A1 < 13 || A1 == 15)) || (B1 == 5 && (A1 == 14 || A1 == 15));
}

void executeDirectCode(Machine& m, bool twoByte) {
  PanelState& p = m.panel;
  showTetradLamps(m, -1);
  p.panelCtrl = 0;
  p.entryCount = 0;
  p.entryLength = 4;
  if (!keepsNumberEntry(p.codeB1, p.codeA1)) endEntry(m);
  m.B1 = p.codeB1;
  m.A1 = p.codeA1;
  m.B2 = twoByte ? p.codeB2 : 0;
  m.A2 = twoByte ? p.codeA2 : 0;
  m.twoByte = twoByte ? 1 : 0;
  const int modeBefore = m.programMode;
  if (twoByte)
    dispatchTwoByte(m);
  else
    dispatchOneByte(m);
  if (m.programMode == 1 && modeBefore == 0) {
    // A jump or GO: the program runs on from there.
    blankLine1(m);
    blankLine2(m);
    m.machineRunning = 1;
    writePCWord(m);
  } else if (m.B1 == 4 && (m.A1 == 9 || m.A1 == 10)) {
    blankLine1(m);
    blankLine2(m);
  } else {
    refreshLines(m);
  }
  m.screenChanged = 1;
}

}  // namespace

void directCodeDigit(Machine& m, int d) {
  PanelState& p = m.panel;
  if (p.entryCount >= 8) p.entryCount = 0;
  p.entryDigits[p.entryCount++] = d;
  const int pair = p.entryCount % 2 == 0 ? 10 * p.entryDigits[p.entryCount - 2] + d : 0;
  switch (p.entryCount) {
    case 2:
      p.codeB1 = pair;
      if (pair > 15) return abandonEntry(m);
      p.entryLength = isTwoByte(pair) ? 8 : 4;
      showTetradLamps(m, pair);
      break;
    case 4:
      p.codeA1 = pair;
      if (pair > 15) return abandonEntry(m);
      if (p.entryLength == 4) executeDirectCode(m, false);
      break;
    case 6:
      p.codeB2 = pair;
      if (pair > 15) return abandonEntry(m);
      showTetradLamps(m, pair);
      break;
    case 8:
      p.codeA2 = pair;
      if (pair > 15) return abandonEntry(m);
      executeDirectCode(m, true);
      break;
    default:
      break;
  }
}

bool presetRegisterCode(Machine& m, int vk) {
  int A1;
  switch (vk) {
    case VK_LEFT: A1 = 4; break;
    case VK_RIGHT: A1 = 5; break;
    case VK_OEM_7: A1 = 6; break;
    case VK_OEM_PLUS: A1 = 0; break;
    case VK_OEM_MINUS: A1 = 1; break;
    case VK_OEM_4: A1 = 2; break;
    case VK_OEM_2: A1 = 3; break;
    default: return false;
  }
  PanelState& p = m.panel;
  p.codeB1 = 4;
  p.codeA1 = A1;
  p.entryDigits[0] = 0;
  p.entryDigits[1] = 4;
  p.entryDigits[2] = A1 / 10;
  p.entryDigits[3] = A1 % 10;
  p.entryLength = 8;
  p.entryCount = 4;
  return true;
}
