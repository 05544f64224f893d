#pragma once
// Working state of instruction families that lives outside memory
// (number entry, WAIT, channel device code ...).
struct InstructionState {
  // Number entry (entryActive itself lives in Machine).
  int entryDigits = 0;    // mantissa digits keyed so far; 15 while the exponent is keyed
  int entryPoint = -1;    // entryDigits when POINT came; -1 without a point
  int exponentEntry = 0;  // E was given: digits go to the exponent

  // WAIT.
  int waitPending = 0;  // a WAIT is waiting for an interrupt
  int waitEnabled = 0;  // WAIT has something to wait for (MOV S,M sets it; reset clears it)

  // CMD R: how deeply CMD instructions are nested right now.
  int cmdDepth = 0;

  // Channels.
  int deviceCode = 0;
  int channelByte = 0;
  int transferCount = 0;  // bytes taken so far by a keyboard transfer

  // Cassette status kept for programs (the drive itself is not emulated).
  int tapeStatus = 1;  // 1 = not ready
  int syncCounter = 0;
};
