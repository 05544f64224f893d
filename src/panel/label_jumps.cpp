// Starting a program from the panel: S runs from PC; T and F arm a jump to a
// label (JMM) that the next keys name, as a digit pair, a letter or a digit.
// After F the machine stops at the label instead of running.
#include "core/indicator.h"
#include "core/machine.h"
#include "core/memory.h"
#include "core/x_register.h"
#include "instructions/dispatch.h"
#include "panel/machine_reset.h"
#include "panel/panel_support.h"
#include "panel/work_mode.h"
#include "tape/program_walk.h"

namespace {

// S: the walk to the END from PC must succeed and PC must lie before the END.
void start(Machine& m) {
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

void armOrJump(Machine& m, int vk) {
  PanelState& p = m.panel;
  const bool keyF = vk == 'F';
  p.jumpShowOnly = 0;
  if (p.jumpArmed && !keyF) return jumpAndStart(m, 4, 7);
  if (m.entryActive) endEntry(m);
  blankLine2(m);
  drawAndSettle(m);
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

}  // namespace

bool startKey(Machine& m, int vk) {
  switch (vk) {
    case 'S':
      if (m.panel.jumpArmed)
        jumpAndStart(m, 5, 14);
      else
        start(m);
      return true;
    case 'T':
    case 'F': armOrJump(m, vk); return true;
    default: return false;
  }
}

void jumpAndStart(Machine& m, int B2, int A2) {
  PanelState& p = m.panel;
  p.jumpArmed = 0;
  p.entryCount = 0;
  p.entryLength = 4;
  m.B1 = 4;
  m.A1 = 7;
  m.B2 = B2;
  m.A2 = A2;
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
    m.programMode = 0;
    writePCWord(m);
    if (found) {
      for (int i = 1; i <= 12; ++i) m.display.indicatorLine1[i] = m.display.indicatorLine2[i] = 0;
      m.display.indicatorLine2[0] = kGlyphPositive;
    } else {
      refreshLines(m);
    }
  }
  m.screenChanged = 1;
  drawAndSettle(m);
}

void labelDigit(Machine& m, int d) {
  PanelState& p = m.panel;
  p.entryDigits[p.entryCount++] = d;
  if (p.entryCount == 2) {
    p.codeB2 = 10 * p.entryDigits[0] + p.entryDigits[1];
    if (p.codeB2 > 15) return machineReset(m, ResetKind::KeepMemory);
    showTetradLamps(m, p.codeB2);
  } else if (p.entryCount == 4) {
    p.codeA2 = 10 * p.entryDigits[2] + p.entryDigits[3];
    if (p.codeA2 > 15) return machineReset(m, ResetKind::KeepMemory);
    showTetradLamps(m, -1);
    jumpAndStart(m, p.codeB2, p.codeA2);
  }
}
