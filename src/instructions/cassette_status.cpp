// Cassette-status instructions of group 4. The cassette drive is not
// present: they only keep the status bits that programs test in S0.
#include "core/machine.h"
#include "core/notice.h"
#include "core/x_register.h"
#include "devices/channel/channel_common.h"
#include "instructions/handlers.h"

namespace {

constexpr int kStatusS = 0;

void rareNotice(Machine& m, const char* caption) { detectedNotice(m, caption); }

void forgetTapeWhenClosed(Machine& m) {
  if (!m.tape.openedFileIn) m.tape.tapeReady = 0;
}

}  // namespace

void op::sttap(Machine& m) {
  endEntry(m);
  m.tape.tapeRunning = 0;
  m.ins.tapeStatus = 1;
}

void op::trtap(Machine& m) {
  endEntry(m);
  const bool open = m.tape.openedFileIn != 0;
  m.tape.tapeRunning = 1;
  m.tape.tapeReady = open ? 1 : 0;
  m.ins.tapeStatus = open ? 0 : 1;
}

void op::lamp(Machine& m) { endEntry(m); }
void op::elmg(Machine& m) { endEntry(m); }

void op::savc(Machine& m) {
  endEntry(m);
  forgetTapeWhenClosed(m);
  rareNotice(m, "Command SAVC detected. Show again?");
}

void op::savs(Machine& m) {
  endEntry(m);
  forgetTapeWhenClosed(m);
  rareNotice(m, "Command SAVS detected. Show again?");
}

void op::cldrs(Machine& m) {
  endEntry(m);
  channel::setRegS(m, kStatusS, m.tape.tapeReady ? 1 : 0);
  rareNotice(m, "Command CLDRS detected. Show again?");
}

// SNCS: while the transport runs with a tape, ready for 4096 searches, not
// ready for the next 4096, ready again when the count wraps.
void op::sncs(Machine& m) {
  endEntry(m);
  InstructionState& s = m.ins;
  const bool ready = m.tape.tapeReady && m.tape.tapeRunning;
  if (!ready) s.tapeStatus = 1;
  ++s.syncCounter;
  if (s.syncCounter > 4096) s.tapeStatus = 1;
  if (s.syncCounter > 8192) {
    s.syncCounter = 0;
    if (ready) s.tapeStatus = 0;
  }
  rareNotice(m, "Command SNCS detected. Show again?");
  channel::setRegS(m, kStatusS, s.tapeStatus);
}

void op::infs(Machine& m) {
  endEntry(m);
  if (!m.tape.tapeReady) m.ins.tapeStatus = 1;
  rareNotice(m, "Command INFS detected. Show again?");
  channel::setRegS(m, kStatusS, m.ins.tapeStatus);
}

void op::smer(Machine& m) {
  endEntry(m);
  m.tapeLamp = kLampLit;
  rareNotice(m, "Command SMER detected. Show again?");
  m.screenChanged = 1;
}

void op::crfs(Machine& m) {
  endEntry(m);
  channel::setRegS(m, kStatusS, 1);
  rareNotice(m, "Command CRFS detected. Show again?");
}
