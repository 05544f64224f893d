/*
 * Carries out one pass of the machine: an instruction, then everything that happens between
 * instructions, then pacing and redraw. executeOneInstruction fetches and dispatches, handles
 * overflow, timed waits and the throttle, stores PC, asks the detection questions and last enters
 * interrupts. That order counts: the waits may still move PC before it is stored, and an interrupt
 * saves the stored word as its return address. idlePass wraps this with the observer and
 * paceAndRedraw, which acts on the screenChanged flag left by the pass.
 */
#include "core/run_loop.h"

#include "core/dispatch.h"
#include "core/indicator.h"
#include "core/machine.h"
#include "core/memory.h"
#include "core/notice.h"
#include "core/text.h"
#include "ui/display_model.h"
#include "ui/terminal_screen.h"

// PC is wrapped before it is stored, so an advance past 32767 continues at 0. programMode becomes
// bit 15 of the word, which is also R15.
void writePCWord(Machine& m) {
  m.PC = wrapAddress(m.PC);
  writeAddressWord(m, kCellPCWord, m.PC, m.programMode ? 1 : 0);
  mirrored(m, kCellPCWord, 2);
}

namespace {

// T0 keeps its high byte at 32544 and its low byte 16 cells further on, so the two cells are
// mirrored separately.
void copyPCWordToT0(Machine& m) {
  m.memB[32544] = m.memB[kCellPCWord];
  m.memA[32544] = m.memA[kCellPCWord];
  m.memB[32560] = m.memB[kCellPCWord + 1];
  m.memA[32560] = m.memA[kCellPCWord + 1];
  mirrored(m, 32544, 1);
  mirrored(m, 32560, 1);
}

// Clearing programMode also keeps the interrupt steps later in the same pass from starting, since
// they require it to be above 0.
void stopMachine(Machine& m) {
  m.programMode = 0;
  m.machineRunning = 0;
  m.screenChanged = 1;
}

// Saves the registers and BP/BD, sets the level and jumps through the vector.
void enterInterrupt(Machine& m, int saveArea, int bpbdArea, int level, int vectorCell) {
  // These 32 cells are R0..R15, and the last two are the PC word. It must already hold the next
  // address, which writePCWord sees to earlier in the pass.
  for (int i = 0; i < 32; ++i) {
    m.memB[saveArea + i] = m.memB[32512 + i];
    m.memA[saveArea + i] = m.memA[32512 + i];
  }
  mirrored(m, saveArea, 32);
  for (int i = 0; i < 4; ++i) {
    m.memB[bpbdArea + i] = m.memB[kCellBP + i];
    m.memA[bpbdArea + i] = m.memA[kCellBP + i];
  }
  m.intLevel = level;
  // Packs two flags into one tetrad: nBit = 1 and entryActive = 1 give 10.
  m.memB[kCellIntState] = 2 * m.nBit + 8 * m.entryActive;
  m.memA[kCellIntState] = level;
  m.memB[kCellPCWord] = 8 * m.programMode;
  m.memA[kCellPCWord] = 0;
  m.memB[kCellPCWord + 1] = m.memB[vectorCell];
  m.memA[kCellPCWord + 1] = m.memA[vectorCell];
  // The vector is a single cell, so a handler starts in 0..255: tetrads 5 and 3 give 83. The PC
  // word is rewritten along with PC, so a printer interrupt that follows a keyboard interrupt in
  // the same pass saves a valid return word.
  m.PC = 16 * m.memB[vectorCell] + m.memA[vectorCell];
  mirrored(m, bpbdArea, 4);
  mirrored(m, kCellIntState, 4);
}

void showBothLinesAndPresent(Machine& m) {
  m.showWhileRunning = 1;
  showY(m);
  showX(m);
  m.host->drawAndPresent();
}

}  // namespace

void executeOneInstruction(Machine& m) {
  // A, B.
  m.screenChanged = 0;
  // Cleared before dispatch so that the printer interrupt step sees only a jump of this
  // instruction.
  m.jumpTaken = 0;
  // A count of 2 keeps showWhileRunning through two passes; the third takes it to -1, which is set
  // back to 0 and ends the display.
  if (--m.showCountdown < 0) {
    m.showCountdown = 0;
    m.showWhileRunning = 0;
  }
  // C, D.
  ++m.instructionsExecuted;
  fetchInstruction(m);
  dispatch(m);
  // E: an instruction that left programMode at 0 stops the machine.
  if (m.programMode == 0) {
    m.machineRunning = 0;
    m.screenChanged = 1;
    m.showWhileRunning = 1;
    showY(m);
    showX(m);
    stopTransmission(m);
  }
  // F: the first OP without the N bit is recorded in T0.
  if (m.nBit == 0 && m.opLatched == 0 && m.overflowLamp == kLampLit) {
    showBothLinesAndPresent(m);
    m.host->sleepMs(1);
    // While this latch is set, later overflows do not overwrite T0; machineReset clears it.
    m.opLatched = 1;
    m.memB[32726] = 1;
    // This runs before writePCWord, so T0 gets the PC word as it stood before this pass stores its
    // new PC.
    copyPCWordToT0(m);
    mirrored(m, 32726, 1);
  }
  // G: timed transfer.
  if (m.transferActive) {
    uint32_t now = m.host->tickCount();
    if (!m.transferUnlimited && now > m.transferStart + m.transferLimit) {
      m.transferActive = 0;
      // The time is up: PC steps over the two-byte instruction it was standing on.
      m.PC += 2;
      m.waitLamp = kLampDark;
    } else {
      m.host->sleepMs(1);
      // The next step lowers 1 to 0, which is not negative, and so lights the lamp. From 0 it
      // would fall to -1, be set back and leave the lamp as it is.
      m.waitLampHold = 1;
    }
  }
  // H.
  if (--m.waitLampHold < 0)
    m.waitLampHold = 0;
  else
    m.waitLamp = kLampLit;
  // I: pause.
  if (m.pauseActive) {
    m.showWhileRunning = 1;
    m.host->sleepMs(10);
    // A pause is timed with the same start and limit fields as a transfer.
    if (m.host->tickCount() > m.transferStart + m.transferLimit) {
      m.pauseActive = 0;
      blankLine1(m);
      blankLine2(m);
      m.screenChanged = 1;
      m.PC += 2;
    }
  }
  // J: throttle.
  if (m.dwN_delay > 0) {
    // With dwN_delay = 3 the counter runs 1, 2, 3, so every third instruction sleeps 1 ms.
    if (++m.delayCounter > m.dwN_delay - 1) {
      m.delayCounter = 0;
      m.host->sleepMs(1);
    }
  }
  // K.
  writePCWord(m);
  // L.
  m.keyIntRequest = m.memB[kCellIntRequest] > 7 ? 1 : 0;
  m.printerIntRequest = (m.memA[kCellIntRequest] & 2) ? 1 : 0;
  // M: OP detection.
  if (m.overflowLamp == kLampLit && m.detectOP > 0) {
    Answer a = question(m,
                        format("   before OP  PC = %d ,   OP at PC = %d   B1A1 = %d   B2A2 = %d ,   next PC = "
                               "%d     ",
                               m.formerPC, m.lastPC, m.B1A1, m.B2A2, m.PC),
                        " OP detected.  Continue (Yes)?  (Stop machine - No,  Disable 'OP detect' - Cancel) ",
                        Buttons::YesNoCancel, Icon::Question);
    if (a == Answer::No)
      stopMachine(m);
    else if (a == Answer::Cancel)
      m.detectOP = 0;
  }
  // N: RTS detection.
  if (m.detectRTS == 1) {
    // 511 is 100 * B1 + A1 for RTS, row 5, slot 11.
    if (m.B1A1 == 511 && !m.twoByte) {
      Answer a = question(m,
                          format("              code = %d   done   at   PC = %d ,     next   PC = %d            "
                                 "   ",
                                 511, m.lastPC, m.PC),
                          " RTS detected.  Continue - Yes,  Step mode - No,  Disable 'RTS detect' - Cancel. ",
                          Buttons::YesNoCancel, Icon::Question);
      if (a == Answer::No) {
        // The value 2 turns on step mode, and the next step already asks its question in this same
        // pass.
        m.detectRTS = 2;
        m.screenChanged = 1;
      } else if (a == Answer::Cancel) {
        m.detectRTS = 0;
      }
    }
  }
  // O: step mode.
  if (m.detectRTS > 1) {
    int pc = wrapAddress(m.PC), next = wrapAddress(m.PC + 1);
    Answer a = question(
        m,
        format(" former PC = %d ,  last PC = %d ,  next PC = %d code = %d  %d ,  dbl_X = %.15g  dbl_Y = %.15g",
               m.formerPC, m.lastPC, m.PC, 100 * m.memB[pc] + m.memA[pc], 100 * m.memB[next] + m.memA[next],
               m.dbl_X, m.dbl_Y),
        " Yes - do next step ,  No - disable step-mode ,  Cancel - stop machine .", Buttons::YesNoCancel,
        Icon::Question);
    if (a == Answer::No) {
      m.detectRTS = 1;
    } else if (a == Answer::Cancel) {
      m.detectRTS = 0;
      stopMachine(m);
    }
  }
  // P: keyboard interrupt.
  if (m.programMode > 0 && m.intLevel < 2 && m.opInterrupt == 0 && m.terminal.keyReady > 0 &&
      m.keyIntRequest > 0)
    enterInterrupt(m, 32608, 32680, 2, 4);
  // Q: printer interrupt.
  if (m.programMode > 0 && m.intLevel < 4 && m.opInterrupt == 0 && m.jumpTaken == 0 &&
      m.printer.printerActive > 0 && m.printerIntRequest > 0)
    enterInterrupt(m, 32640, 32684, 4, 3);
  // R: OP interrupt.
  if (m.programMode > 0 && m.nBit > 0 && m.overflowLamp == kLampLit) {
    showBothLinesAndPresent(m);
    if (m.detectOP > 0) {
      Answer a = question(m,
                          format(" before INT PC = %d ,   INT at PC = %d  B1A1 = %d  B2A2 = %d ,   next PC = %d  ",
                                 m.formerPC, m.lastPC, m.B1A1, m.B2A2, m.PC),
                          " Inter-INTerruption detected.  Continue (Yes)?  (Stop - No) ", Buttons::YesNo,
                          Icon::Question);
      if (a == Answer::No) stopMachine(m);
    }
    // While this is set, neither the keyboard nor the printer interrupt is entered.
    m.opInterrupt = 1;
    // Here the PC word has been stored already, so T0 receives the address at which the program
    // would have gone on.
    copyPCWordToT0(m);
    m.memB[kCellPCWord] = 8 * m.programMode;
    m.memA[kCellPCWord] = 0;
    m.memB[kCellPCWord + 1] = m.memB[8];
    m.memA[kCellPCWord + 1] = m.memA[8];
    m.PC = 16 * m.memB[8] + m.memA[8];
    mirrored(m, kCellPCWord, 2);
    // With the lamp still lit and the N bit set, the next pass would enter this interrupt again.
    m.overflowLamp = kLampDark;
  }
  // T: terminal transmission.
  if (m.terminal.onLine > 0 && m.terminal.transmitMode > 0) transmitStep(m);
}

void paceAndRedraw(Machine& m) {
  // U, V.
  if (m.machineRunning == 0 || m.display.keyboardShown > 0) {
    m.host->sleepMs(20);
    m.screenChanged = 1;
  }
  if (m.display.windowActive == 0) m.host->sleepMs(20);
  // W.
  if (m.screenChanged) {
    m.host->drawAndPresent();
    // Holds the pass until at least 10 ms have gone by since lastFrameTick, which limits the rate
    // of redraws.
    do {
      m.host->sleepMs(2);
    } while (m.host->tickCount() - m.display.lastFrameTick < 10);
    return;
  }
  // Reached only when nothing was redrawn above, so a blink costs a frame of its own.
  if (blinkTick(m)) {
    if (m.display.viewMode == 1 || m.display.showFps) m.host->drawAndPresent();
    m.host->sleepMs(2);
  }
}

void idlePass(Machine& m) {
  if (m.machineRunning == 1) {
    if (m.observer) [[unlikely]] {
      m.observer->beforeInstruction(m);
      executeOneInstruction(m);
      m.observer->afterInstruction(m);
    } else {
      executeOneInstruction(m);
    }
  }
  // Pacing also runs while the machine is stopped, so the window keeps being redrawn.
  paceAndRedraw(m);
}
