/*
 * Shows and edits program memory for the panel's edit mode, where a byte is two tetrads in the
 * parallel arrays memB and memA. An edit first walks to the program's END, shifts both arrays by
 * one cell, passes the changed range to mirrored and redraws the display from PC.
 */
#include "ui/panel_edit.h"

#include "core/indicator.h"
#include "core/machine.h"
#include "core/memory.h"
#include "tape/program_walk.h"

namespace {

constexpr int kTetradLampOn = 44;
constexpr int kTetradLampOff = 43;

// Two decimal digits of a tetrad value at line positions p, p + 1.
void twoDigits(int* line, int p, int v) {
  if (v < 0 || v > 99) return;  // a damaged cell shows blanks
  line[p] = v / 10;
  line[p + 1] = v % 10;
}

// Walks to the END from PC; false when the walk failed (lamp lit) or PC lies past the END.
bool programEndFromPC(Machine& m) {
  findProgramEnd(m, m.PC - panelBase(m));
  // An END below 32767 leaves insertByte a free cell to move it into.
  return m.overflowLamp != kLampLit && m.PC >= 0 && m.programEnd >= 0 && m.programEnd < 32767;
}

}  // namespace

int panelBase(const Machine& m) { return readAddressWord(m, kCellBP); }

void showTetradLamps(Machine& m, int v) {
  // Lamp 0 has weight 8: v = 5 lights lamps 1 and 3.
  for (int i = 0; i < 4; ++i)
    m.display.switchGlyph[i] = (v >= 0 && (v & (8 >> i))) ? kTetradLampOn : kTetradLampOff;
}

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
  // One digit 0..7, then three tetrads: 4660 shows 1, 02, 03, 04.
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
  // From the top down, so no byte is overwritten before it is copied.
  for (int a = end; a >= pc; --a) {
    m.memB[a + 1] = m.memB[a];
    m.memA[a + 1] = m.memA[a];
  }
  m.memB[pc] = 5;  // GO
  m.memA[pc] = 14;
  mirrored(m, pc, end - pc + 2);
  showEditDisplay(m);
  // The END has moved, so programEnd is found anew.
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
