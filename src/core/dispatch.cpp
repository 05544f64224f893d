#include "core/dispatch.h"

#include "core/handlers.h"
#include "core/machine.h"
#include "core/memory.h"
#include "core/notice.h"
#include "core/opcodes.h"
#include "core/text.h"

void fetchInstruction(Machine& m) {
  int pc = wrapAddress(m.PC);
  int next = wrapAddress(m.PC + 1);
  m.B1 = m.memB[pc];
  m.A1 = m.memA[pc];
  m.B2 = m.memB[next];
  m.A2 = m.memA[next];
  m.B1A1 = 100 * m.B1 + m.A1;
  m.B2A2 = 100 * m.B2 + m.A2;
  m.formerPC = m.lastPC;
  m.lastPC = m.PC;
  m.twoByte = isTwoByte(m.B1) ? 1 : 0;
}

namespace {

void runEntry(Machine& m, const OpEntry& e, int length) {
  if (e.handler) e.handler(m);
  if (!(e.flags & OP_OWN_PC)) m.PC += length;
  if (e.flags & OP_JUMP) m.jumpTaken = 1;
}

// Tetrads are masked so that a cell holding a value outside 0..15 still
// selects an entry inside the tables.
inline int code(int hi, int lo) { return 16 * (hi & 15) + (lo & 15); }

}  // namespace

void dispatchOneByte(Machine& m) {
  const OpTables& t = opTables();
  int c = code(m.B1, m.A1);
  if (m.B1 >= 0 && m.B1 <= 3) {
    // JSM to a subroutine below 32 first copies Y into Z.
    if (m.B1 <= 1) op::movYZ(m);
    op::jsm(m);
    return;
  }
  if (c == 0x5D) {  // LOADP loads at PC + programMode and moves PC by programMode
    op::loadp(m, m.PC + m.programMode);
    m.PC += m.programMode;
    return;
  }
  runEntry(m, t.main[c], 1);
}

void dispatchTwoByte(Machine& m) {
  const OpTables& t = opTables();
  if (m.B1 == 4 && m.A1 == 12) {
    if (m.B2 == 14 && m.A2 >= 8) {  // SETPER: not executed, only the lamp
      m.overflowLamp = kLampLit;
      m.PC += 2;
      return;
    }
    const OpEntry& e = t.group12[code(m.B2, m.A2)];
    if (m.B2 == 15 && !e.handler) {
      notice(m, m.detectRare, "Unknown Command detected. Show again?", detectedText(m));
      m.PC += 2;
      return;
    }
    runEntry(m, e, 2);
    return;
  }
  if (m.B1 == 4 && m.A1 == 13) {
    runEntry(m, t.group13[m.B2 & 15], 2);
    return;
  }
  if (m.B1 == 15 && (m.A1 == 2 || m.A1 == 3 || m.A1 >= 6))
    notice(m, m.detectRare, "mode V or A of inp-out-commands detected. Show again?", detectedText(m));
  runEntry(m, t.main[code(m.B1, m.A1)], 2);
}

void dispatch(Machine& m) {
  if (m.twoByte)
    dispatchTwoByte(m);
  else
    dispatchOneByte(m);
}
