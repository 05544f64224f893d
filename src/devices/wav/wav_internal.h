#pragma once
// Pieces shared inside the WAV device: its files, buffer, writers, commands and
// the boxes it shows.
#include <string>

#include "core/host.h"
#include "devices/wav/wav_state.h"

struct Machine;

extern const char* const kScratchName;  // "001_OurData.dat"

// Source files and buffer.
void openWavFile(Machine& m);
void openDataFile(Machine& m);
bool buildBuffer(Machine& m);
// Unmaps, closes and deletes the scratch file; false (after the warning) when
// the file could not be deleted.
bool closeBuffer(Machine& m);
void closeWavFile(Machine& m);
void closeDataFile(Machine& m);
bool saveBuffer(Machine& m, int command);
uint32_t bufferTotal(const Machine& m);

// Writers of command 6.
bool writeWavMono(Machine& m);
bool writeWavStereo(Machine& m);

// Commands 1..16 of OUTO 174 and the m-code reader of INPO 174.
void wavCommand(Machine& m, int command);
void mcodeReader(Machine& m, int cell);
// Command 1 on a buffer: s-code pulses become m-code levels, in place.
void convertScodeToMcode(int32_t* buf, uint32_t total, uint32_t dF);

// Boxes of the device: blankFrame first when asked; no redraw afterwards.
void deviceMessage(Machine& m, const std::string& text, const std::string& caption, bool blank = true);
bool deviceQuestion(Machine& m, const std::string& text, const std::string& caption);
// Stores a byte into the channel cell, mirrors it, PC + 2, transfer ended.
void storeDeviceByte(Machine& m, int cell, int v);
// Stops the machine with PC left on the instruction.
void stopMachine(Machine& m);
