// The questions of the run loop's detection switches: OP detection, RTS
// detection and step mode. They stand between two instructions, show where
// the machine is (PC before, at and after the instruction, its codes) and let
// the user go on, step, stop or switch the detection off.
#include "instructions/detection_stops.h"

#include "core/machine.h"
#include "core/memory.h"
#include "core/notice.h"
#include "core/text.h"

namespace {

constexpr int kCodeRTS = 511;  // B1A1 of RTS

void stopMachine(Machine& m) {
  m.programMode = 0;
  m.machineRunning = 0;
  m.screenChanged = 1;
}

Answer ask(Machine& m, const std::string& text, const char* caption, Buttons buttons) {
  return question(m, text, caption, buttons, Icon::Question);
}

}  // namespace

void askOverflowDetected(Machine& m) {
  Answer a = ask(m,
                 format("   before OP  PC = %d ,   OP at PC = %d   B1A1 = %d   B2A2 = %d ,   next PC = "
                        "%d     ",
                        m.formerPC, m.lastPC, B1A1(m), B2A2(m), m.PC),
                 " OP detected.  Continue (Yes)?  (Stop machine - No,  Disable 'OP detect' - Cancel) ",
                 Buttons::YesNoCancel);
  if (a == Answer::No)
    stopMachine(m);
  else if (a == Answer::Cancel)
    m.detectOP = 0;
}

void askReturnDetected(Machine& m) {
  Answer a = ask(m,
                 format("              code = %d   done   at   PC = %d ,     next   PC = %d            "
                        "   ",
                        kCodeRTS, m.lastPC, m.PC),
                 " RTS detected.  Continue - Yes,  Step mode - No,  Disable 'RTS detect' - Cancel. ",
                 Buttons::YesNoCancel);
  if (a == Answer::No) {
    m.quiet.detectRTS = RtsDetection::StepMode;
    m.screenChanged = 1;
  } else if (a == Answer::Cancel) {
    m.quiet.detectRTS = RtsDetection::Off;
  }
}

void askNextStep(Machine& m) {
  int pc = wrapAddress(m.PC), next = wrapAddress(m.PC + 1);
  Answer a = ask(
      m,
      format(" former PC = %d ,  last PC = %d ,  next PC = %d code = %d  %d ,  dbl_X = %.15g  dbl_Y = %.15g",
             m.formerPC, m.lastPC, m.PC, 100 * m.memB[pc] + m.memA[pc], 100 * m.memB[next] + m.memA[next],
             m.dbl_X, m.dbl_Y),
      " Yes - do next step ,  No - disable step-mode ,  Cancel - stop machine .", Buttons::YesNoCancel);
  if (a == Answer::No) {
    m.quiet.detectRTS = RtsDetection::OnReturn;
  } else if (a == Answer::Cancel) {
    m.quiet.detectRTS = RtsDetection::Off;
    stopMachine(m);
  }
}

void askOpInterrupt(Machine& m) {
  Answer a = ask(m,
                 format(" before INT PC = %d ,   INT at PC = %d  B1A1 = %d  B2A2 = %d ,   next PC = %d  ",
                        m.formerPC, m.lastPC, B1A1(m), B2A2(m), m.PC),
                 " Inter-INTerruption detected.  Continue (Yes)?  (Stop - No) ", Buttons::YesNo);
  if (a == Answer::No) stopMachine(m);
}
