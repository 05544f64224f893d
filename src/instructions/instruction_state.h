#pragma once
// Working state of instruction families that lives outside memory
// (number entry, WAIT, channel device code ...).
struct InstructionState {
  int deviceCode = 0;
  int channelByte = 0;
};
