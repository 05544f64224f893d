// The reset kinds: the subsystems' own resets in the machine's order. The
// panel's blank frame (work mode) comes between the resets that set what it
// shows and the ones that follow it.
#include "panel/machine_reset.h"

#include "core/indicator.h"
#include "core/machine.h"
#include "core/memory.h"
#include "devices/terminal/terminal_reset.h"
#include "devices/wav/wav_device.h"
#include "instructions/entry.h"
#include "instructions/instruction_reset.h"
#include "panel/panel_keys.h"
#include "tape/tape_reset.h"

namespace {

// Full reset only: work mode, its key lit and the other mode keys dark.
void resetPanelMode(Machine& m) {
  m.panel.panelMode = kWorkMode;
  m.display.keyGlyph[0] = kModeKeyDown;
  for (int i = 1; i < 4; ++i) m.display.keyGlyph[i] = kModeKeyUp;
}

void resetPanelSwitches(Machine& m) {
  for (int& g : m.display.switchGlyph) g = kTetradLampOff;
}

// In work mode the lines go blank for a moment, then show X and Y cleared.
void clearXYOnThePanel(Machine& m) {
  if (m.panel.panelMode != kWorkMode) return;
  for (int i = 0; i < 16; ++i) m.display.indicatorLine1[i] = m.display.indicatorLine2[i] = kGlyphBlank;
  m.host->drawAndPresent();
  m.host->sleepMs(30);
  for (int i = 1; i <= 12; ++i) m.display.indicatorLine1[i] = m.display.indicatorLine2[i] = 0;
  m.display.indicatorLine1[0] = m.display.indicatorLine2[0] = kGlyphPositive;
  for (int a = kCellXY; a < kCellXY + 16; ++a) m.memB[a] = m.memA[a] = 0;
  mirrored(m, kCellXY, 16);
}

void releasePanelKeys(Machine& m) {
  for (bool& h : m.panel.panelKeyHeld) h = false;
}

}  // namespace

void machineReset(Machine& m, ResetKind kind) {
  resetFramePosition(m);
  if (kind == ResetKind::Full) {
    resetCoreMemoryAndOptions(m);
    resetPanelMode(m);
    resetTapeDrive(m);
    resetCassetteStatus(m);
    resetWavDevice(m);
  }
  resetSystemCells(m);
  resetRunState(m);
  resetTerminalInput(m);
  resetChannelState(m);
  resetPanelSwitches(m);
  clearXYOnThePanel(m);

  resetRunCounters(m);
  resetNumberEntry(m);
  resetPanelEntry(m);
  releasePanelKeys(m);
  releaseTerminalKeys(m);
  resetFrameCounters(m);
}
