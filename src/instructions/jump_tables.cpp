// Jumps and calls through the two address tables T (32000..32255) and F
// (32256..32511), and words pushed and popped on a stack held in any R
// register. Table words, stack addresses and pointers are absolute (no BD).
// The calls push on R13, the stack of JSM and RTS.
#include "core/register_file.h"
#include "core/x_register.h"
#include "instructions/handlers.h"

namespace {

constexpr int kRegSP = 13;

inline int tableOffset(const Machine& m) { return 16 * m.B2 + m.A2; }

void jumpThroughTable(Machine& m, int table) {
  endEntry(m);
  m.PC = magnitude(readWord(m, table + tableOffset(m)));
  m.programMode = 1;
}

// The call: the return word (P + 1 with programMode as bit 15) goes on R13's
// stack, then PC := the table word. A sign bit in a T-table word lights the
// lamp; in the F table it is dropped silently.
void callThroughTable(Machine& m, int table, bool signLightsLamp) {
  endEntry(m);
  const int sp13 = R(m, kRegSP);
  int sp = magnitude(sp13) - 2;
  if (sp < 0) {
    sp += 32768;
    lightOverflow(m);
  }
  setR(m, kRegSP, signedWord(sp, negative(sp13)));
  writeWord(m, sp, r15Value(m));
  const int target = readWord(m, table + tableOffset(m));
  if (negative(target) && signLightsLamp) lightOverflow(m);
  m.PC = magnitude(target);
  m.programMode = 1;
  mirrorR(m, kRegSP);
  mirroredWrapped(m, sp, 2);
}

}  // namespace

void op::jmtt(Machine& m) { jumpThroughTable(m, kTableT); }
void op::jmtf(Machine& m) { jumpThroughTable(m, kTableF); }
void op::jstt(Machine& m) { callThroughTable(m, kTableT, true); }
void op::jstf(Machine& m) { callThroughTable(m, kTableF, false); }

// MOV Rb,-(Ra): Ra := Ra - 2, word(Ra) := Rb. The sign of Ra is kept.
void op::movRPreDec(Machine& m) {
  endEntry(m);
  const int a = m.A2, b = m.B2;
  const int ra = operandR(m, a);
  int v = magnitude(ra) - 2;
  if (v < 0) {
    v += 32768;
    lightOverflow(m);
  }
  setR(m, a, signedWord(v, negative(ra)));
  if (b == 15) refreshR15(m);
  writeWord(m, v, R(m, b));
  if (v == kCellR15 || v == kCellR15 + 1)
    reloadPC(m);
  else if (a == 15)
    m.PC = v - 1;
  mirrorR(m, a);
  mirroredWrapped(m, v, 2);
}

// MOV (Ra)+,Rb: Rb := word(Ra), Ra := Ra + 2. The sign of Ra is kept.
void op::movPostIncR(Machine& m) {
  endEntry(m);
  const int a = m.A2, b = m.B2;
  const int ra = operandR(m, a);
  int v = magnitude(ra);
  if (v == kCellR15) refreshR15(m);
  setR(m, b, readWord(m, v));
  if (b == 15) reloadPC(m);
  // From R15 the word read was the instruction's own second byte and the byte
  // after it, which is passed over.
  if (a == 15) m.PC += 2;
  v += 2;
  if (v > 32767) {
    v -= 32768;
    lightOverflow(m);
  }
  setR(m, a, signedWord(v, negative(ra)));
  mirrorR(m, b);
  mirrorR(m, a);
}
