#pragma once
// The WAV device as the rest of the machine sees it: the option keys that
// open its source files, its release on U / reset / close, and its answers to
// INPO and OUTO on the device codes 170..174.
#include "devices/wav/wav_state.h"

struct Machine;

constexpr int kWavParamFirst = 170;  // 170..173: parameter registers
constexpr int kWavCommandCode = 174; // commands (OUTO) and the m-code reader (INPO)

// Option keys W (WAV file) and T / B (text / binary data file).
void wavFileKey(Machine& m);
void dataFileKey(Machine& m, DataFileKind kind);
// Closes every file of the device, releases and deletes the buffer (with the
// warning when the scratch file stays behind) and returns the device to its
// start state, switched off.
void releaseWavDevice(Machine& m);
// The device registers and settings at start-up.
void resetWavDeviceState(WavState& w);
// The full machine reset: the device switched off, in its start-up state.
void resetWavDevice(Machine& m);

// The buffer exists (built and mapped).
bool haveWavBuffer(const Machine& m);

// OUTO / INPO on a device code while the device is on; false when the code is
// not the device's (the instruction then goes on with the other devices).
bool wavOutput(Machine& m, int code, int cell);
bool wavInput(Machine& m, int code, int cell);
