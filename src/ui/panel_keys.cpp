// The front panel keys in the Machine view. Work mode: keying numbers and
// operations, starting and stopping, the tape keys, label jumps and direct
// codes typed in digit pairs. Edit mode: stepping through memory and storing,
// inserting and deleting instruction bytes.
#include "ui/panel_keys.h"

#include "core/dispatch.h"
#include "core/handlers.h"
#include "core/indicator.h"
#include "core/machine.h"
#include "core/memory.h"
#include "core/opcodes.h"
#include "core/reset.h"
#include "core/run_loop.h"
#include "instructions/x_register.h"
#include "tape/program_walk.h"
#include "ui/panel_edit.h"
#include "ui/terminal_screen.h"
#include "ui/vk.h"

namespace {

constexpr int kModeKeyDown = 54;
constexpr int kModeKeyUp = 55;

bool isDigitKey(int vk) { return (vk >= '0' && vk <= '9') || (vk >= VK_NUMPAD0 && vk <= VK_NUMPAD0 + 9); }
// Valid only for keys that isDigitKey accepts; VK_NUMPAD0 lies above '9', so one comparison tells
// the two ranges apart.
int digitOf(int vk) { return vk >= VK_NUMPAD0 ? vk - VK_NUMPAD0 : vk - '0'; }

// Glyph 0 is the work mode key and glyph 1 the edit mode key; the other two are drawn up in either
// mode.
void setModeKeys(Machine& m, int mode) {
  m.display.keyGlyph[0] = mode == 1 ? kModeKeyDown : kModeKeyUp;
  m.display.keyGlyph[1] = mode == 2 ? kModeKeyDown : kModeKeyUp;
  m.display.keyGlyph[2] = m.display.keyGlyph[3] = kModeKeyUp;
}

void showYX(Machine& m) {
  showY(m);
  showX(m);
  m.screenChanged = 1;
}

// A one-byte instruction keyed in as an operation: the handler only, PC stays.
void operate(Machine& m, void (*handler)(Machine&), int B1, int A1) {
  // The code registers are filled as if the instruction had been fetched. B1A1 joins the tetrads
  // in decimal: 6 and 14 give 614.
  m.B1 = B1;
  m.A1 = A1;
  m.B1A1 = 100 * B1 + A1;
  handler(m);
}

// The number keys (DIG, POINT, E, NEG X) show X after a short delay.
void entryKey(Machine& m, void (*handler)(Machine&), int A1) {
  operate(m, handler, 7, A1);
  m.host->sleepMs(2);
  showX(m);
  m.screenChanged = 1;
}

// Shift operators: ADD X,Y and the functions, shown on both lines.
void operatorKey(Machine& m, void (*handler)(Machine&), int B1, int A1) {
  // A number still being keyed is ended first, so the operation does not run in the middle of an
  // entry.
  if (m.entryActive) endEntry(m);
  operate(m, handler, B1, A1);
  m.host->sleepMs(1);
  showYX(m);
}

void drawAndSettle(Machine& m) {
  m.host->drawAndPresent();
  m.host->sleepMs(10);
}

// Drops the digits typed so far and darkens the lamps. An armed jump stays armed, unlike after
// resetPanelEntry.
void abandonEntry(Machine& m) {
  PanelState& p = m.panel;
  p.entryCount = 0;
  p.entryLength = 4;
  p.panelCtrl = 0;
  showTetradLamps(m, -1);
}

// ---- work mode: starting -------------------------------------------------

void start(Machine& m) {
  // The walk takes an address relative to the program base, hence the subtraction. A lit overflow
  // lamp afterwards, or a PC beyond the END, refuses the start and leaves the lamp lit.
  findProgramEnd(m, m.PC - panelBase(m));
  if (m.overflowLamp == kLampLit || m.PC > m.programEnd) {
    m.programMode = 0;
    m.machineRunning = 0;
    m.overflowLamp = kLampLit;
    return;
  }
  m.machineRunning = 1;
  m.programMode = 1;
  writePCWord(m);
  blankLine1(m);
  blankLine2(m);
  drawAndSettle(m);
}

// JMM to the label B2 A2, then run (or, after F, stop at the label).
void jumpAndStart(Machine& m, int B2, int A2) {
  // The jump is disarmed and its digits dropped before the dispatch, so the next key starts afresh
  // whether or not the label exists.
  PanelState& p = m.panel;
  p.jumpArmed = 0;
  p.entryCount = 0;
  p.entryLength = 4;
  m.B1 = 4;
  m.A1 = 7;
  m.B2 = B2;
  m.A2 = A2;
  m.B1A1 = 407;
  m.B2A2 = 100 * B2 + A2;
  // programMode doubles as the answer of the search: it is set to 1 here, and any other value
  // after the dispatch counts as "no such label".
  m.programMode = 1;
  dispatchTwoByte(m);
  const bool found = m.programMode == 1;
  if (found && p.jumpShowOnly == 0) {
    writePCWord(m);
    m.machineRunning = 1;
    blankLine1(m);
    blankLine2(m);
  } else {
    // Stopped at the label (F), or no such label: the machine stays stopped.
    p.jumpShowOnly = 0;
    // The dispatch ran with programMode at 1, so it must be put back to 0 for a machine that is to
    // stay stopped.
    m.programMode = 0;
    writePCWord(m);
    if (found) {
      for (int i = 1; i <= 12; ++i) m.display.indicatorLine1[i] = m.display.indicatorLine2[i] = 0;
      m.display.indicatorLine2[0] = kGlyphPositive;
    } else {
      showYX(m);
    }
  }
  m.screenChanged = 1;
  drawAndSettle(m);
}

// The first T arms the jump and a second T jumps to label 4 7. F never jumps: it arms, or arms
// again, with jumpShowOnly set. Because that flag is cleared on entry, F followed by T runs from
// the label instead of stopping there.
void armOrJump(Machine& m, int vk) {
  PanelState& p = m.panel;
  const bool keyF = vk == 'F';
  p.jumpShowOnly = 0;
  if (p.jumpArmed && !keyF) return jumpAndStart(m, 4, 7);
  if (m.entryActive) endEntry(m);
  blankLine2(m);
  drawAndSettle(m);
  // Offset 0 is the program base, so the whole program is walked rather than the part after PC. If
  // the walk fails, the jump is not armed.
  findProgramEnd(m, 0);
  if (m.overflowLamp == kLampLit) {
    m.programMode = 0;
    m.machineRunning = 0;
    p.jumpArmed = 0;
    return;
  }
  p.jumpArmed = 1;
  p.codeB1 = 4;
  p.codeA1 = 7;
  p.entryCount = 0;
  p.entryLength = 4;
  if (keyF) p.jumpShowOnly = 1;
}

// Armed digits in pairs: B2 then A2 of the label.
void labelDigit(Machine& m, int d) {
  // Reached with Shift or Ctrl held, since workKey sends a plain digit straight to label 7 d. The
  // digits 0 5 1 4 give B2 = 5 and A2 = 14; a pair above 15 is no tetrad and ends in the
  // memory-keeping reset.
  PanelState& p = m.panel;
  p.entryDigits[p.entryCount++] = d;
  if (p.entryCount == 2) {
    p.codeB2 = 10 * p.entryDigits[0] + p.entryDigits[1];
    if (p.codeB2 > 15) return memoryKeepingReset(m);
    showTetradLamps(m, p.codeB2);
  } else if (p.entryCount == 4) {
    p.codeA2 = 10 * p.entryDigits[2] + p.entryDigits[3];
    if (p.codeA2 > 15) return memoryKeepingReset(m);
    showTetradLamps(m, -1);
    jumpAndStart(m, p.codeB2, p.codeA2);
  }
}

// ---- work mode: direct codes with Ctrl ------------------------------------

bool keepsNumberEntry(int B1, int A1) {
  // Codes that may run in the middle of a keyed number: 7 0 to 7 12, 7 15, 5 14 and 5 15. For any
  // other, such as 7 13, executeDirectCode ends the entry first.
  return (B1 == 7 && (A1 < 13 || A1 == 15)) || (B1 == 5 && (A1 == 14 || A1 == 15));
}

void executeDirectCode(Machine& m, bool twoByte) {
  PanelState& p = m.panel;
  // The entry state is cleared before the dispatch, but codeB1 to codeA2 survive and are read
  // below.
  showTetradLamps(m, -1);
  p.panelCtrl = 0;
  p.entryCount = 0;
  p.entryLength = 4;
  if (!keepsNumberEntry(p.codeB1, p.codeA1)) endEntry(m);
  m.B1 = p.codeB1;
  m.A1 = p.codeA1;
  // A one-byte code gets zeros here, so no second byte is left over from an earlier instruction.
  m.B2 = twoByte ? p.codeB2 : 0;
  m.A2 = twoByte ? p.codeA2 : 0;
  m.B1A1 = 100 * m.B1 + m.A1;
  m.B2A2 = 100 * m.B2 + m.A2;
  m.twoByte = twoByte ? 1 : 0;
  // Only a change of programMode from 0 to 1 during the dispatch counts as a start; the machine is
  // then set running.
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
    showYX(m);
  }
  m.screenChanged = 1;
}

void directCodeDigit(Machine& m, int d) {
  PanelState& p = m.panel;
  // A ninth digit starts a new code, which keeps the index within 0..7.
  if (p.entryCount >= 8) p.entryCount = 0;
  p.entryDigits[p.entryCount++] = d;
  // A pair is complete at even counts only; at odd counts the value is 0 and the switch ignores
  // it. 1 then 5 gives 15, the largest tetrad, while 1 then 6 abandons the code.
  const int pair = p.entryCount % 2 == 0 ? 10 * p.entryDigits[p.entryCount - 2] + d : 0;
  switch (p.entryCount) {
    case 2:
      p.codeB1 = pair;
      if (pair > 15) return abandonEntry(m);
      // The first tetrad alone decides whether the code ends after four digits or needs eight.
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

// Ctrl with an operator key presets MOV/SWA/arithmetic X,C: only the register remains.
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
  // The digits are stored as if they had been typed: Ctrl with Left leaves 0 4 0 4 and a count of
  // 4 out of 8. The next four digits then enter directCodeDigit at its third pair, so 0 0 0 7
  // completes the code with register 0 7.
  p.entryDigits[0] = 0;
  p.entryDigits[1] = 4;
  p.entryDigits[2] = A1 / 10;
  p.entryDigits[3] = A1 % 10;
  p.entryLength = 8;
  p.entryCount = 4;
  return true;
}

// ---- edit mode ------------------------------------------------------------

void editDigit(Machine& m, int d) {
  PanelState& p = m.panel;
  int* l2 = m.display.indicatorLine2;
  // A length of 5 means that N has begun an address relative to the base; otherwise the digits
  // form an instruction code.
  if (p.entryLength == 5) {
    l2[p.entryCount + 1] = d;
    p.entryDigits[p.entryCount++] = d;
    if (p.entryCount < 5) return;
    int offset = 0;
    for (int i = 0; i < 5; ++i) offset = 10 * offset + p.entryDigits[i];
    offset *= p.entrySign;
    int pc = panelBase(m) + offset;
    // The target is held inside memory: base 100 with -00250 gives -150 and so PC 0.
    m.PC = pc < 0 ? 0 : (pc > 32767 ? 32767 : pc);
    p.entryCount = 0;
    p.entryLength = 4;
    writePCWord(m);
    showEditDisplay(m);
    return;
  }
  // A fifth digit begins the code again. Blanking starts at position 6, so the relative address to
  // the left stays visible.
  if (p.entryCount == 0 || p.entryCount >= 4) {
    for (int i = 6; i < 16; ++i) l2[i] = kGlyphBlank;
    p.entryCount = 0;
  }
  // The same places where showEditDisplay puts the byte at PC, so typed digits appear where the
  // stored code stood.
  static const int kCodePosition[4] = {8, 9, 11, 12};
  l2[kCodePosition[p.entryCount]] = d;
  p.entryDigits[p.entryCount++] = d;
  m.screenChanged = 1;
  if (p.entryCount == 2) {
    p.codeB1 = 10 * p.entryDigits[0] + p.entryDigits[1];
    if (p.codeB1 > 15) {
      p.entryCount = 0;
      showEditDisplay(m);
      return;
    }
    showTetradLamps(m, p.codeB1);
  } else if (p.entryCount == 4) {
    p.codeA1 = 10 * p.entryDigits[2] + p.entryDigits[3];
    if (p.codeA1 > 15) {
      p.entryCount = 0;
      showTetradLamps(m, -1);
      showEditDisplay(m);
    }
  }
}

void storeAndAdvance(Machine& m) {
  PanelState& p = m.panel;
  // Only a complete code is stored; with fewer digits the key just steps on. A pair above 15 has
  // already set the count back to 0 in editDigit, so it cannot get here.
  if (p.entryCount == 4 && p.entryLength == 4) {
    const int pc = wrapAddress(m.PC);
    m.memB[pc] = p.codeB1;
    m.memA[pc] = p.codeA1;
    mirrored(m, pc, 1);
  }
  if (m.PC < 32767) ++m.PC;
  p.entryCount = 0;
  showTetradLamps(m, -1);
  showEditDisplay(m);
}

bool handleEditKey(Machine& m, int vk) {
  PanelState& p = m.panel;
  switch (vk) {
    case 'N':
      blankLine2(m);
      showTetradLamps(m, -1);
      p.entryCount = 0;
      p.entryLength = 5;
      p.entrySign = 1;
      m.screenChanged = 1;
      return true;
    case VK_OEM_MINUS:
      // The sign is accepted once and only before the first digit. With the base at 0 a negative
      // offset would always point below memory, so the key is refused.
      if (p.entryCount == 0 && p.entryLength == 5 && p.entrySign == 1 && panelBase(m) > 0) {
        p.entrySign = -1;
        m.display.indicatorLine2[0] = kGlyphMinus;
        m.screenChanged = 1;
        return true;
      }
      return false;
    case VK_RETURN:
    case 'A':
      storeAndAdvance(m);
      return true;
    case VK_BACK:
    case 'B':
      // Stepping back also throws away a half-typed code; nothing is stored.
      if (m.PC > 0) --m.PC;
      p.entryCount = 0;
      showEditDisplay(m);
      return true;
    case VK_INSERT:
      insertByte(m);
      return true;
    case VK_DELETE:
      deleteByte(m);
      return true;
    default:
      if (isDigitKey(vk)) {
        editDigit(m, digitOf(vk));
        return true;
      }
      return false;
  }
}

// ---- the keys -------------------------------------------------------------

// Keys marked "once" act on the first key-down only, until the key is released.
bool firstPress(Machine& m, int vk) {
  // The index relies on the mask in panelKeyDown. The flag is cleared by onKeyUp, so repeated
  // key-downs of a held key are refused in between.
  if (m.panel.panelKeyHeld[vk]) return false;
  m.panel.panelKeyHeld[vk] = true;
  return true;
}

bool shiftOperator(Machine& m, int vk) {
  switch (vk) {
    case VK_OEM_PLUS: operatorKey(m, op::addXY, 6, 0); return true;
    case VK_OEM_MINUS: operatorKey(m, op::subXY, 6, 1); return true;
    case '8':
    case VK_OEM_4: operatorKey(m, op::mulXY, 6, 2); return true;
    case VK_OEM_2:
    case VK_OEM_1: operatorKey(m, op::divXY, 6, 3); return true;
    case 'P':
      operate(m, op::pi, 6, 9);
      showYX(m);
      return true;
    case 'E': operatorKey(m, op::exp, 6, 14); return true;
    case 'N': operatorKey(m, op::log, 6, 11); return true;
    case 'G': operatorKey(m, op::lgt, 6, 10); return true;
    case 'D': operatorKey(m, op::ext, 6, 13); return true;
    case 'R': operatorKey(m, op::sqr, 6, 12); return true;
    case 'I': operatorKey(m, op::inv, 6, 15); return true;
    case 'Q': operatorKey(m, op::qrt, 7, 13); return true;
    default: return false;
  }
}

void transferKey(Machine& m, void (*handler)(Machine&), int A1) {
  if (m.entryActive) endEntry(m);
  operate(m, handler, 6, A1);
  showYX(m);
}

void tapeKey(Machine& m, void (*handler)(Machine&), int B1, int A1, int B2, int A2) {
  // The handler is called without a dispatch, so the second byte has to be in place before operate
  // runs it.
  m.B2 = B2;
  m.A2 = A2;
  m.B2A2 = 100 * B2 + A2;
  operate(m, handler, B1, A1);
}

void stopKey(Machine& m) {
  // The lamps go dark even when the machine is already stopped; the rest is done only for a
  // running one.
  m.overflowLamp = m.waitLamp = m.tapeLamp = kLampDark;
  if (m.machineRunning) {
    m.machineRunning = 0;
    m.programMode = 0;
    m.screenChanged = 1;
    endEntry(m);
    showYX(m);
    stopTransmission(m);
  }
}

// L, Z, Left, Right, S, T and F (work mode, stopped, neither Shift nor Ctrl).
bool tapeOrStartKey(Machine& m, int vk) {
  PanelState& p = m.panel;
  switch (vk) {
    case 'L':
      // A repeated key-down of L or Z still returns true, so it counts as handled and does not
      // fall through to the later tests in workKey.
      if (firstPress(m, vk)) {
        m.programMode = 0;
        m.B1 = 5;
        m.A1 = 13;
        m.B1A1 = 513;
        op::loadp(m, m.PC);
      }
      return true;
    case 'Z':
      if (firstPress(m, vk)) {
        m.programMode = 0;
        tapeKey(m, op::savex, 12, 3, 0, 0);
      }
      return true;
    case VK_LEFT: tapeKey(m, op::rew, 12, 0, 0, 0); return true;
    case VK_RIGHT: tapeKey(m, op::forw, 4, 12, 12, 9); return true;
    case 'S':
      // After T or F, S is a label name and jumps to 5 14; otherwise it starts the program at PC.
      if (p.jumpArmed)
        jumpAndStart(m, 5, 14);
      else
        start(m);
      return true;
    case 'T':
    case 'F': armOrJump(m, vk); return true;
    default: return false;
  }
}

// Work-mode keys while the machine is stopped (after the mode, stop and reset keys).
void workKey(Machine& m, int vk, bool shift, bool ctrl) {
  PanelState& p = m.panel;
  const bool plain = !shift && !ctrl;
  const int digits = m.ins.entryDigits;
  if (isDigitKey(vk) && plain && digits < 13) {
    const int d = digitOf(vk);
    // One plain digit is a complete label: T then 3 jumps to 7 3.
    if (p.jumpArmed) {
      p.jumpShowOnly = 0;  // F stops at the label only in the paired and letter forms
      return jumpAndStart(m, 7, d);
    }
    m.A1 = d;
    operate(m, op::dig, 7, d);
    m.host->sleepMs(2);
    showX(m);
    m.host->sleepMs(2);
    m.screenChanged = 1;
    return;
  }
  if (vk == VK_OEM_COMMA || vk == VK_OEM_PERIOD || vk == VK_DECIMAL) {
    resetPanelEntry(m);
    // A negative entryPoint means no point has been keyed yet, so a second one is ignored.
    if (m.ins.entryPoint < 0 && m.ins.entryDigits <= 13) entryKey(m, op::point, 12);
    return;
  }
  if (vk == 'E' && plain) {
    resetPanelEntry(m);
    return entryKey(m, op::enterE, 10);
  }
  if (isDigitKey(vk) && plain && digits > 12) {
    // Exponent digits: the last two typed stand.
    resetPanelEntry(m);
    m.ins.exponentEntry = 1;
    return entryKey(m, op::dig, digitOf(vk));
  }
  if ((vk == VK_OEM_MINUS || vk == VK_SUBTRACT) && plain) {
    // Once per press, because a repeating key would keep flipping the sign.
    if (firstPress(m, vk)) entryKey(m, op::negX, 11);
    return;
  }
  if (!ctrl) {
    if (shift && shiftOperator(m, vk)) return;
    switch (vk) {
      case VK_UP: return transferKey(m, op::movXY, 4);
      case VK_DOWN: return transferKey(m, op::movYX, 5);
      case VK_OEM_7:
        if (firstPress(m, vk)) transferKey(m, op::swaXY, 6);
        return;
      default: break;
    }
    // S, T and F are taken here even when a jump is armed, so they never reach the label tests
    // below.
    if (!shift && tapeOrStartKey(m, vk)) return;
  }
  if (p.jumpArmed) {
    if (isDigitKey(vk)) return labelDigit(m, digitOf(vk));
    if (vk == 'M') return jumpAndStart(m, 4, 8);
    // X gets this far because handleKey clears X only while no jump is armed.
    if (vk == 'X' && !shift) return jumpAndStart(m, 7, 15);
  }
  if (!ctrl) {
    // Any other key abandons a direct code begun with Ctrl (Shift itself is
    // a modifier held for a label pair and does not count).
    if (vk != VK_SHIFT && p.entryCount > 0 && p.entryCount < p.entryLength) abandonEntry(m);
    return;
  }
  // Ctrl digits build a code pair by pair; any other Ctrl key can only preset the first byte.
  if (isDigitKey(vk)) return directCodeDigit(m, digitOf(vk));
  presetRegisterCode(m, vk);
}

// Mode, lamp, clear, stop and reset keys are sorted out first; what is left goes to handleEditKey
// or workKey by mode. The stop and reset keys must stay above the test for a stopped machine, or a
// running program could not be interrupted from the panel.
void handleKey(Machine& m, int vk, bool shift, bool ctrl) {
  PanelState& p = m.panel;
  p.panelKey = vk;
  p.panelShift = shift ? 1 : 0;
  p.panelCtrl = ctrl ? 1 : 0;
  const bool stopped = m.machineRunning == 0;
  const bool work = p.panelMode == 1;
  const bool edit = p.panelMode == 2;

  // The mode key R; with Shift in work mode R is the square root.
  if (vk == 'R' && stopped && !(shift && work)) {
    // Already in work mode, so there is nothing to switch. In edit mode R returns to work mode
    // with or without Shift.
    if (work) return m.host->sleepMs(2);
    p.panelMode = 1;
    setModeKeys(m, 1);
    endEntry(m);
    showYX(m);
    resetPanelEntry(m);
    return;
  }
  if ((vk == 'V' || vk == 'W') && stopped) {
    p.panelMode = 2;
    setModeKeys(m, 2);
    m.waitLamp = kLampDark;
    showEditDisplay(m);
    // Also disarms a jump begun in work mode, so its digits cannot mix with those of the edit.
    resetPanelEntry(m);
    return;
  }
  if (vk == 'O' && stopped && !p.jumpArmed && m.overflowLamp == kLampLit) {
    if (work) {
      m.overflowLamp = kLampDark;
      m.screenChanged = 1;
    }
    return;
  }
  if (vk == 'X' && stopped && !p.jumpArmed && m.overflowLamp == kLampDark) {
    if (work) operate(m, op::clrX, 7, 15);
    m.screenChanged = 1;
    return;
  }
  // In edit mode these two keys are not caught here and reach handleEditKey, where they store and
  // advance.
  if ((vk == VK_RETURN || vk == 'A') && work) return stopKey(m);
  if (vk == 'C') {
    memoryKeepingReset(m);
    if (p.panelMode == 2) showEditDisplay(m);
    return;
  }
  if (!stopped) return;
  if (vk == 'K' && work) return checksumKey(m);
  if (edit) {
    handleEditKey(m, vk);
    return;
  }
  workKey(m, vk, shift, ctrl);
}

}  // namespace

void panelKeyDown(Machine& m, int vk, bool shift, bool ctrl) { handleKey(m, vk & 255, shift, ctrl); }

void panelKeyUp(Machine& m, int vk) {
  // Releasing Ctrl reaches the panel as a key of its own: an unfinished
  // direct code is abandoned.
  if ((vk & 255) == VK_CONTROL) handleKey(m, VK_CONTROL, m.host->shiftHeld(), false);
}

// Returns the entry to an empty four-digit code and disarms the jump. The tetrad lamps are left as
// they are; abandonEntry is the one that darkens them.
void resetPanelEntry(Machine& m) {
  PanelState& p = m.panel;
  p.entryCount = 0;
  p.entryLength = 4;
  p.entrySign = 1;
  p.panelCtrl = 0;
  p.jumpArmed = 0;
  p.jumpShowOnly = 0;
}
