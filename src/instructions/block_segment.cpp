// Byte blocks (MOVBL, MOVBR, ADDBL, ADDBR), integer division of two register
// words (DIVR) and the segment switch (ONSEGM). Operands are fixed registers:
// R9 = j (destination), R10 = i (source), R12 = m (byte count), S1 = carry;
// addresses and the count are magnitudes. After a block instruction R12 holds
// all ones.
//
// Blocks are not wrapped: a block that would reach below cell 0 or above cell
// 32767 (at either end, source or destination) is refused with overflowLamp
// and nothing is written, the same rule that ADDBL applies to its moved
// destination.
#include "core/memory.h"
#include "core/notice.h"
#include "core/register_file.h"
#include "core/text.h"
#include "core/x_register.h"
#include "instructions/handlers.h"

namespace {

constexpr int kRegJ = 9, kRegI = 10, kRegCount = 12;

struct Block {
  int i, j, count;
};

// The notice, then the common start: R15 refresh (stored and mirrored) and the
// three operands.
Block startBlock(Machine& m, const char* caption) {
  detectedNotice(m, caption);
  refreshR15(m);
  mirrorR(m, 15);
  return {magnitude(R(m, kRegI)), magnitude(R(m, kRegJ)), magnitude(R(m, kRegCount))};
}

void endBlock(Machine& m) {
  setR(m, kRegCount, 0xFFFF);
  mirrorR(m, kRegCount);
}

void refuseBlock(Machine& m) { lightOverflow(m); }

void overlapNotice(Machine& m, const char* caption, const char* which, const Block& b) {
  notice(m, m.detectRare, caption, [&] {
    return format("%s source-addr i = %d ,  %s receiv-addr j = %d  bytes m = %d . Show again?", which, b.i, which, b.j,
                  b.count);
  });
}

// After the block [first, first + count) was written: R12 all ones, a jump
// when the PC word was written, mirroring.
void finishBlock(Machine& m, int first, int count) {
  endBlock(m);
  const int last = first + count - 1;
  if (first <= kCellR15 + 1 && last >= kCellR15) reloadPC(m);
  mirrored(m, first, count);
}

void carryToS1(Machine& m, int carry) {
  setS(m, 1, carry);
  mirrorS(m, 1);
}

}  // namespace

void op::movbl(Machine& m) {
  const Block b = startBlock(m, "Command MOV BL detected. Show again?");
  if (b.i == b.j || b.count == 0) return endBlock(m);
  if (!blockInMemory(b.j - b.count + 1, b.count) || !blockInMemory(b.i - b.count + 1, b.count))
    return refuseBlock(m);
  if (b.j < b.i && b.i < b.j + b.count)
    overlapNotice(m, "Overlapped addr in MOV BL detected. Show again?", "final", b);
  for (int k = 0; k < b.count; ++k) copyCell(m, b.j - k, b.i - k);
  finishBlock(m, b.j - b.count + 1, b.count);
}

void op::movbr(Machine& m) {
  const Block b = startBlock(m, "Command MOV BR detected. Show again?");
  if (b.i == b.j || b.count == 0) return endBlock(m);
  if (!blockInMemory(b.j, b.count) || !blockInMemory(b.i, b.count)) return refuseBlock(m);
  if (b.i < b.j && b.j < b.i + b.count)
    overlapNotice(m, "Overlapped addr in MOV BR detected. Show again?", "init", b);
  for (int k = 0; k < b.count; ++k) copyCell(m, b.j + k, b.i + k);
  finishBlock(m, b.j, b.count);
}

void op::addbr(Machine& m) {
  const Block b = startBlock(m, "Command ADD BR detected. Show again?");
  if (b.count == 0) return endBlock(m);
  if (!blockInMemory(b.j, b.count) || !blockInMemory(b.i, b.count)) return refuseBlock(m);
  if (b.i < b.j && b.j < b.i + b.count)
    overlapNotice(m, "Overlapped addr in ADD BR detected. Show again?", "init", b);
  int carry = S(m, 1) != 0 ? 1 : 0;
  for (int k = 0; k < b.count; ++k) {
    const int v = carry + readByte(m, b.i + k) + readByte(m, b.j + k);
    writeByte(m, b.j + k, v & 255);
    carry = v >> 8;
  }
  carryToS1(m, carry);
  finishBlock(m, b.j, b.count);
}

void op::addbl(Machine& m) {
  Block b = startBlock(m, "Command ADD BL detected. Show again?");
  if (b.count == 0) return endBlock(m);
  if (b.j < b.i && b.i < b.j + b.count) {
    overlapNotice(m, "Overlapped addr in ADD BL detected. Show again?", "final", b);
    b.j = b.i - b.count;  // the destination moves below the source
  }
  if (!blockInMemory(b.j - b.count + 1, b.count) || !blockInMemory(b.i - b.count + 1, b.count))
    return refuseBlock(m);
  int carry = S(m, 1) != 0 ? 1 : 0;
  for (int k = 0; k < b.count; ++k) {
    const int v = carry + readByte(m, b.i - k) + readByte(m, b.j - k);
    writeByte(m, b.j - k, v & 255);
    carry = v >> 8;
  }
  carryToS1(m, carry);
  finishBlock(m, b.j - b.count + 1, b.count);
}

void op::divr(Machine& m) {
  const int d = R(m, kRegI), n = R(m, kRegJ);
  if (magnitude(d) == 0) {
    lightOverflow(m);
    m.screenChanged = 1;
    return;
  }
  if (magnitude(n) == 0) {
    setR(m, kRegJ, 0);
    setR(m, kRegI, 0);
  } else {
    const int q = signedValue(n) / signedValue(d);  // truncated toward zero
    const int r = signedValue(n) - q * signedValue(d);
    setR(m, kRegI, signedWord(q < 0 ? -q : q, q < 0));
    setR(m, kRegJ, signedWord(r < 0 ? -r : r, r < 0));
  }
  mirrored(m, rCell(kRegJ), 4);
}

void op::onsegm(Machine& m) {
  if (!m.memMode128) {
    m.EqSeg = -1;
    memoryReplaced(m);
    return;
  }
  endEntry(m);
  refreshR15(m);
  switchSegments(m);
  // The PC word as it now stands: from the refreshed R15 when P3 kept its
  // segment, from the new segment's system area otherwise.
  reloadPC(m);
}
