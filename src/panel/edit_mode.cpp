// Edit mode of the front panel: the indicator lines show the address at PC
// (absolute and relative to BP) and the byte stored there; digit pairs store a
// new byte, N with five digits moves PC relative to BP, and Insert and Delete
// move the program up to its END by one cell.
#include "panel/edit_mode.h"

#include "core/indicator.h"
#include "core/machine.h"
#include "core/memory.h"
#include "core/vk.h"
#include "panel/panel_support.h"
#include "tape/program_walk.h"

namespace {

// Two decimal digits of a tetrad value at line positions p, p + 1.
void twoDigits(int* line, int p, int v) {
  if (v < 0 || v > 99) return;  // a damaged cell shows blanks
  line[p] = v / 10;
  line[p + 1] = v % 10;
}

// Walks to the END from PC; false when the walk failed (lamp lit) or PC lies past the END.
bool programEndFromPC(Machine& m) {
  findProgramEnd(m, m.PC - panelBase(m));
  return m.overflowLamp != kLampLit && m.PC >= 0 && m.programEnd >= 0 && m.programEnd < 32767;
}

}  // namespace

void showEditDisplay(Machine& m) {
  if (m.PC < 0) m.PC = 0;
  if (m.PC > 32767) m.PC = 32767;
  const int pc = m.PC;
  const int rel = pc - panelBase(m);
  blankLine1(m);
  blankLine2(m);
  int* l1 = m.display.indicatorLine1;
  int* l2 = m.display.indicatorLine2;
  l1[1] = 0;
  l1[2] = pc / 4096;
  twoDigits(l1, 4, (pc / 256) % 16);
  twoDigits(l1, 7, (pc / 16) % 16);
  twoDigits(l1, 10, pc % 16);
  if (rel < 0) l2[0] = kGlyphMinus;
  int a = rel < 0 ? -rel : rel;
  for (int i = 5; i >= 1; --i, a /= 10) l2[i] = a % 10;
  twoDigits(l2, 8, m.memB[pc]);
  twoDigits(l2, 11, m.memA[pc]);
  m.screenChanged = 1;
}

void insertByte(Machine& m) {
  if (!programEndFromPC(m)) return;
  const int pc = m.PC, end = m.programEnd;
  if (end - pc + 1 < 1) return;
  for (int a = end; a >= pc; --a) {
    m.memB[a + 1] = m.memB[a];
    m.memA[a + 1] = m.memA[a];
  }
  m.memB[pc] = 5;  // GO
  m.memA[pc] = 14;
  mirrored(m, pc, end - pc + 2);
  showEditDisplay(m);
  findProgramEnd(m, m.PC - panelBase(m));
}

void deleteByte(Machine& m) {
  if (!programEndFromPC(m)) return;
  const int pc = m.PC, end = m.programEnd;
  if (end - pc < 1) return;
  for (int a = pc; a < end; ++a) {
    m.memB[a] = m.memB[a + 1];
    m.memA[a] = m.memA[a + 1];
  }
  mirrored(m, pc, end - pc + 1);
  showEditDisplay(m);
}

namespace {

// A digit in edit mode: five digits of a relative address after N, or the
// digit pairs B1 and A1 of the byte to store at PC.
void editDigit(Machine& m, int d) {
  PanelState& p = m.panel;
  int* l2 = m.display.indicatorLine2;
  if (p.entryLength == 5) {
    l2[p.entryCount + 1] = d;
    p.entryDigits[p.entryCount++] = d;
    if (p.entryCount < 5) return;
    int offset = 0;
    for (int i = 0; i < 5; ++i) offset = 10 * offset + p.entryDigits[i];
    offset *= p.entrySign;
    int pc = panelBase(m) + offset;
    m.PC = pc < 0 ? 0 : (pc > 32767 ? 32767 : pc);
    p.entryCount = 0;
    p.entryLength = 4;
    writePCWord(m);
    showEditDisplay(m);
    return;
  }
  if (p.entryCount == 0 || p.entryCount >= 4) {
    for (int i = 6; i < 16; ++i) l2[i] = kGlyphBlank;
    p.entryCount = 0;
  }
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

// Enter or A: a complete byte is stored at PC, then PC moves on.
void storeAndAdvance(Machine& m) {
  PanelState& p = m.panel;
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

}  // namespace

bool editKey(Machine& m, int vk) {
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
