// The instructions' part of the machine's reset.
#include "instructions/instruction_reset.h"

#include "core/machine.h"

void resetCassetteStatus(Machine& m) {
  m.ins.tapeStatus = 1;
  m.ins.syncCounter = 0;
}

void resetChannelState(Machine& m) {
  m.ins.deviceCode = 0;
  m.ins.waitEnabled = m.ins.waitPending = 0;
}
