// Register-indirect memory instructions (B1 = 9): a register combined with the
// word or byte at @Ra, whose address is (magnitude of Ra + BD) mod 32768 (P + 1
// for R15). A store that touches the PC word is a jump (PC reload).
#include "core/register_file.h"
#include "core/x_register.h"
#include "instructions/handlers.h"

namespace {

// The word fills cells e and e + 1, so one starting a cell before R15 still overwrites R15's first
// byte, and one starting on its second byte overwrites that.
inline bool wordTouchesR15(int e) { return e >= kCellR15 - 1 && e <= kCellR15 + 1; }
inline bool byteTouchesR15(int e) { return e == kCellR15 || e == kCellR15 + 1; }

// Callers refresh R15 beforehand: if the word covers just one of its bytes, the other must be
// current when PC is reloaded from the pair.
void storeWord(Machine& m, int e, int raw) {
  writeWord(m, e, raw);
  if (wordTouchesR15(e)) reloadPC(m);
  mirroredWrapped(m, e, 2);
}

void storeByte(Machine& m, int e, int v) {
  writeByte(m, e, v);
  if (byteTouchesR15(e)) reloadPC(m);
  mirrored(m, e, 1);
}

// ADD and SUB Rb,@Ra: the sign and magnitude result; -0 + -0 gives +0 here.
void addToMemory(Machine& m, int sign) {
  endEntry(m);
  refreshR15(m);
  const int e = effectiveAddress(m, m.A2);
  const long long s = signedValue(readWord(m, e)) + sign * signedValue(R(m, m.B2));
  // Overflow keeps the sign and the low 15 bits: 32767 + 2 = 32769 lights the lamp and stores 1.
  const int mag = reduceMagnitude(m, s < 0 ? -s : s);
  storeWord(m, e, signedWord(mag, s < 0));
}

using ByteOp = int (*)(int, int);

void byteLogic(Machine& m, ByteOp f) {
  endEntry(m);
  refreshR15(m);
  const int e = effectiveAddress(m, m.A2);
  storeByte(m, e, f(readByte(m, e), S(m, m.B2)) & 255);
}

}  // namespace

void op::addRAtR(Machine& m) { addToMemory(m, 1); }
void op::subRAtR(Machine& m) { addToMemory(m, -1); }

void op::mulRAtR(Machine& m) {
  endEntry(m);
  refreshR15(m);
  const int e = effectiveAddress(m, m.A2);
  const long long s = static_cast<long long>(signedValue(readWord(m, e))) * signedValue(R(m, m.B2));
  const long long mag = s < 0 ? -s : s;
  // Unlike the sum in addToMemory, a product that is too large is not reduced.
  if (mag > 32767) {
    lightOverflow(m);  // too large: memory keeps its word
    return;
  }
  storeWord(m, e, signedWord(static_cast<int>(mag), s < 0));
}

void op::bsazAtR(Machine& m) {
  endEntry(m);
  // The raw word is tested, so a zero with the sign bit set does not count as zero.
  if (readWord(m, effectiveAddress(m, m.A2)) == 0)
    m.PC += skipDistance(m.B2);
  else
    m.PC += 2;
}

void op::movRAtR(Machine& m) {
  endEntry(m);
  refreshR15(m);
  storeWord(m, effectiveAddress(m, m.A2), R(m, m.B2));
}

void op::movAtRR(Machine& m) {
  endEntry(m);
  refreshR15(m);
  const int b = m.B2;
  setR(m, b, readWord(m, effectiveAddress(m, m.A2)));
  // Loading R15 is a jump, as PC is taken from the word just stored there.
  if (b == 15) reloadPC(m);
  mirrorR(m, b);
}

void op::swaRAtR(Machine& m) {
  endEntry(m);
  const int e = effectiveAddress(m, m.A2);
  refreshR15(m);
  const int b = m.B2;
  // Byte by byte, so that a word overlapping Rb behaves as the machine does.
  for (int k = 0; k < 2; ++k) {
    // Each pass reads what the one before wrote. With e one cell past Rb's first, cells A B C
    // become B A C, then B C A.
    const int reg = readByte(m, rCell(b) + k);
    writeByte(m, rCell(b) + k, readByte(m, e + k));
    writeByte(m, e + k, reg);
  }
  reloadPC(m);
  mirrorR(m, b);
  mirroredWrapped(m, e, 2);
}

void op::bsaRAtR(Machine& m) {
  endEntry(m);
  refreshR15(m);
  if (readWord(m, effectiveAddress(m, m.A2)) == R(m, m.B2)) m.PC += 2;
}

void op::andSAtR(Machine& m) {
  byteLogic(m, [](int x, int y) { return x & y; });
}
void op::xorSAtR(Machine& m) {
  byteLogic(m, [](int x, int y) { return x ^ y; });
}
void op::orSAtR(Machine& m) {
  byteLogic(m, [](int x, int y) { return x | y; });
}

void op::comAtR(Machine& m) {
  endEntry(m);
  const int e = effectiveAddress(m, m.A2);
  // R15 is refreshed and reloaded only if its own byte is complemented; a stale byte would
  // otherwise give a wrong jump.
  const bool r15 = byteTouchesR15(e);
  if (r15) refreshR15(m);
  writeByte(m, e, 255 - readByte(m, e));
  if (r15) reloadPC(m);
  mirrored(m, e, 1);
}

void op::movSAtR(Machine& m) {
  endEntry(m);
  refreshR15(m);
  storeByte(m, effectiveAddress(m, m.A2), S(m, m.B2));
}

void op::movAtRS(Machine& m) {
  endEntry(m);
  refreshR15(m);
  const int b = m.B2;
  setS(m, b, readByte(m, effectiveAddress(m, m.A2)));
  // S14 and S15 are the two bytes of R15, so loading either one changes PC.
  if (b >= 14) reloadPC(m);
  mirrorS(m, b);
}

void op::swaSAtR(Machine& m) {
  endEntry(m);
  refreshR15(m);
  const int b = m.B2;
  const int e = effectiveAddress(m, m.A2);
  const int reg = S(m, b);
  setS(m, b, readByte(m, e));
  writeByte(m, e, reg);
  // The reload waits for both writes, since either side of the exchange may lie in R15.
  if (byteTouchesR15(e) || b >= 14) reloadPC(m);
  mirrorS(m, b);
  mirrored(m, e, 1);
}

void op::bsaSAtR(Machine& m) {
  endEntry(m);
  refreshR15(m);
  if (readByte(m, effectiveAddress(m, m.A2)) == S(m, m.B2)) m.PC += 2;
}
