// The panel's number and operator keys in work mode: digits, the point, E and
// the exponent digits, NEG X, the Shift operators (ADD X,Y ... and the
// functions of X) and the transfers between X and Y.
#include "core/indicator.h"
#include "core/machine.h"
#include "core/vk.h"
#include "core/x_register.h"
#include "panel/panel_keys.h"
#include "panel/panel_support.h"
#include "panel/work_mode.h"

namespace {

// The number keys (DIG, POINT, E, NEG X) show X after a short delay.
void entryKey(Machine& m, int B1, int A1) {
  operate(m, B1, A1);
  m.host->sleepMs(2);
  showX(m);
  m.screenChanged = 1;
}

// Shift operators: ADD X,Y and the functions, shown on both lines.
void operatorKey(Machine& m, int B1, int A1) {
  if (m.entryActive) endEntry(m);
  operate(m, B1, A1);
  m.host->sleepMs(1);
  refreshLines(m);
}

void transfer(Machine& m, int A1) {
  if (m.entryActive) endEntry(m);
  operate(m, 6, A1);
  refreshLines(m);
}

}  // namespace

bool numberKey(Machine& m, int vk, bool plain) {
  const int digits = m.ins.entryDigits;
  if (isDigitKey(vk) && plain && digits < 13) {
    const int d = digitOf(vk);
    m.A1 = d;
    operate(m, 7, d);
    m.host->sleepMs(2);
    showX(m);
    m.host->sleepMs(2);
    m.screenChanged = 1;
    return true;
  }
  if (vk == VK_OEM_COMMA || vk == VK_OEM_PERIOD || vk == VK_DECIMAL) {
    resetPanelEntry(m);
    if (m.ins.entryPoint < 0 && m.ins.entryDigits <= 13) entryKey(m, 7, 12);
    return true;
  }
  if (vk == 'E' && plain) {
    resetPanelEntry(m);
    entryKey(m, 7, 10);
    return true;
  }
  if (isDigitKey(vk) && plain && digits > 12) {
    // Exponent digits: the last two typed stand.
    resetPanelEntry(m);
    m.ins.exponentEntry = 1;
    entryKey(m, 7, digitOf(vk));
    return true;
  }
  if ((vk == VK_OEM_MINUS || vk == VK_SUBTRACT) && plain) {
    if (firstPress(m, vk)) entryKey(m, 7, 11);
    return true;
  }
  return false;
}

bool shiftOperator(Machine& m, int vk) {
  switch (vk) {
    case VK_OEM_PLUS: operatorKey(m, 6, 0); return true;
    case VK_OEM_MINUS: operatorKey(m, 6, 1); return true;
    case '8':
    case VK_OEM_4: operatorKey(m, 6, 2); return true;
    case VK_OEM_2:
    case VK_OEM_1: operatorKey(m, 6, 3); return true;
    case 'P':
      operate(m, 6, 9);
      refreshLines(m);
      return true;
    case 'E': operatorKey(m, 6, 14); return true;
    case 'N': operatorKey(m, 6, 11); return true;
    case 'G': operatorKey(m, 6, 10); return true;
    case 'D': operatorKey(m, 6, 13); return true;
    case 'R': operatorKey(m, 6, 12); return true;
    case 'I': operatorKey(m, 6, 15); return true;
    case 'Q': operatorKey(m, 7, 13); return true;
    default: return false;
  }
}

bool transferKey(Machine& m, int vk) {
  switch (vk) {
    case VK_UP: transfer(m, 4); return true;
    case VK_DOWN: transfer(m, 5); return true;
    case VK_OEM_7:
      if (firstPress(m, vk)) transfer(m, 6);
      return true;
    default: return false;
  }
}
