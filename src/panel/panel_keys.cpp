// The front panel keys in the Machine view. The mode keys R (work) and V/W
// (edit), the overflow lamp key O, CLR X, the stop key, the reset key C and the
// checksum key K act first; a stopped machine then hands the key to edit mode
// or to work mode.
#include "panel/panel_keys.h"

#include "core/machine.h"
#include "core/vk.h"
#include "core/x_register.h"
#include "instructions/run_loop.h"
#include "panel/edit_mode.h"
#include "panel/machine_reset.h"
#include "panel/panel_support.h"
#include "panel/work_mode.h"

namespace {

void stopKey(Machine& m) {
  m.overflowLamp = m.waitLamp = m.tapeLamp = kLampDark;
  if (m.machineRunning) {
    m.programMode = 0;
    endEntry(m);
    stopAndShowYX(m);
  }
}

void workModeKey(Machine& m) {
  PanelState& p = m.panel;
  p.panelMode = kWorkMode;
  setModeKeys(m, kWorkMode);
  endEntry(m);
  refreshLines(m);
  resetPanelEntry(m);
}

void editModeKey(Machine& m) {
  m.panel.panelMode = kEditMode;
  setModeKeys(m, kEditMode);
  m.waitLamp = kLampDark;
  showEditDisplay(m);
  resetPanelEntry(m);
}

void handleKey(Machine& m, int vk, bool shift, bool ctrl) {
  PanelState& p = m.panel;
  p.panelShift = shift ? 1 : 0;
  p.panelCtrl = ctrl ? 1 : 0;
  const bool stopped = m.machineRunning == 0;
  const bool work = p.panelMode == kWorkMode;
  const bool edit = p.panelMode == kEditMode;

  // The mode key R; with Shift in work mode R is the square root.
  if (vk == 'R' && stopped && !(shift && work)) {
    if (work) return m.host->sleepMs(2);
    return workModeKey(m);
  }
  if ((vk == 'V' || vk == 'W') && stopped) return editModeKey(m);
  if (vk == 'O' && stopped && !p.jumpArmed && m.overflowLamp == kLampLit) {
    if (work) {
      m.overflowLamp = kLampDark;
      m.screenChanged = 1;
    }
    return;
  }
  if (vk == 'X' && stopped && !p.jumpArmed && m.overflowLamp == kLampDark) {
    if (work) operate(m, 7, 15);
    m.screenChanged = 1;
    return;
  }
  if ((vk == VK_RETURN || vk == 'A') && work) return stopKey(m);
  if (vk == 'C') {
    machineReset(m, ResetKind::KeepMemory);
    if (p.panelMode == kEditMode) showEditDisplay(m);
    return;
  }
  if (!stopped) return;
  if (vk == 'K' && work) return checksumKey(m);
  if (edit) {
    editKey(m, vk);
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

void resetPanelEntry(Machine& m) {
  PanelState& p = m.panel;
  p.entryCount = 0;
  p.entryLength = 4;
  p.entrySign = 1;
  p.panelCtrl = 0;
  p.jumpArmed = 0;
  p.jumpShowOnly = 0;
}
