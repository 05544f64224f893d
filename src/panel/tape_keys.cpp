// The panel's tape keys in work mode: L loads a program (LOADP at PC), Z saves
// X (SAVEX), Left rewinds (REW), Right winds on (FORW) and K shows the
// checksum of the program at BP.
#include "core/indicator.h"
#include "core/machine.h"
#include "core/memory.h"
#include "core/vk.h"
#include "panel/panel_support.h"
#include "panel/work_mode.h"
#include "tape/program_walk.h"
#include "tape/tape_instructions.h"

namespace {

constexpr int kGlyphDash = 22;  // the row of dashes of a failed checksum

void tapeInstruction(Machine& m, int B1, int A1, int B2, int A2) {
  m.B2 = B2;
  m.A2 = A2;
  operate(m, B1, A1);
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
        tapeInstruction(m, 12, 3, 0, 0);
      }
      return true;
    case VK_LEFT: tapeInstruction(m, 12, 0, 0, 0); return true;
    case VK_RIGHT: tapeInstruction(m, 4, 12, 12, 9); return true;
    default: return false;
  }
}

void checksumKey(Machine& m) {
  int sum = programChecksum(m, 0);
  int* line2 = m.display.indicatorLine2;
  if (sum < 0) {
    for (int i = 0; i < 16; ++i) line2[i] = (i >= 1 && i <= 12) ? kGlyphDash : kGlyphBlank;
    m.screenChanged = 1;
    return;
  }
  m.PC = m.programEnd;
  m.programMode = 0;
  writePCWord(m);
  if (m.overflowLamp == kLampLit) sum = 0;
  for (int i = 0; i < 16; ++i) line2[i] = (i >= 1 && i <= 12) ? 0 : kGlyphBlank;
  if (sum > 0) {
    char digits[16];
    int n = 0;
    for (int v = sum; v > 0 && n < 6; v /= 10) digits[n++] = static_cast<char>(v % 10);
    // Leading zeros suppressed: the digits stand from position 1, the last one with its point.
    for (int i = 0; i < n; ++i) line2[1 + i] = digits[n - 1 - i];
    line2[n] += kGlyphDigitPoint;
  }
  m.screenChanged = 1;
}
