// Shared pieces of the front panel: digit keys, the mode key glyphs, the
// tetrad lamps, operations keyed in from the panel and the entry state.
#include "panel/panel_support.h"

#include "core/indicator.h"
#include "core/machine.h"
#include "core/memory.h"
#include "core/system_area.h"
#include "core/vk.h"
#include "instructions/opcodes.h"

bool isDigitKey(int vk) { return (vk >= '0' && vk <= '9') || (vk >= VK_NUMPAD0 && vk <= VK_NUMPAD0 + 9); }

// The numpad codes lie above '9', so one comparison tells the two ranges apart; vk must already
// have passed isDigitKey.
int digitOf(int vk) { return vk >= VK_NUMPAD0 ? vk - VK_NUMPAD0 : vk - '0'; }

void setModeKeys(Machine& m, PanelMode mode) {
  m.display.keyGlyph[0] = mode == kWorkMode ? kModeKeyDown : kModeKeyUp;
  m.display.keyGlyph[1] = mode == kEditMode ? kModeKeyDown : kModeKeyUp;
  m.display.keyGlyph[2] = m.display.keyGlyph[3] = kModeKeyUp;
}

void refreshLines(Machine& m) {
  showYX(m);
  m.screenChanged = 1;
}

void operate(Machine& m, int B1, int A1) {
  m.B1 = B1;
  m.A1 = A1;
  // B2 and A2 keep what they last held, and a code without a handler changes nothing beyond B1 and
  // A1.
  if (const Handler handler = opEntry(B1, A1, m.B2, m.A2).handler) handler(m);
}

void drawAndSettle(Machine& m) {
  m.host->drawAndPresent();
  m.host->sleepMs(10);
}

// The length returns to 4 because a two-byte direct code may have raised it to 8.
void abandonEntry(Machine& m) {
  PanelState& p = m.panel;
  p.entryCount = 0;
  p.entryLength = 4;
  p.panelCtrl = 0;
  showTetradLamps(m, -1);
}

// True once per key until its held flag is cleared, so auto-repeat cannot toggle NEG X again; vk
// must be 0..255.
bool firstPress(Machine& m, int vk) {
  if (m.panel.panelKeyHeld[vk]) return false;
  m.panel.panelKeyHeld[vk] = true;
  return true;
}

void showTetradLamps(Machine& m, int v) {
  // Lamp 0 is the 8 bit: 10 lights lamps 0 and 2, and -1 darkens all four.
  for (int i = 0; i < 4; ++i)
    m.display.switchGlyph[i] = (v >= 0 && (v & (8 >> i))) ? kTetradLampOn : kTetradLampOff;
}

int panelBase(const Machine& m) { return readAddressWord(m, kCellBP); }
