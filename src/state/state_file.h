#pragma once
// Saved machine states: the whole machine (memory, segment store, registers,
// flags, panel, terminal, display options, the tape's path and position) in
// one file, so that a program can be put aside and resumed exactly where it
// stood. The tape file itself is not copied: loading opens it again by path
// (or by name beside the state file).
//
// File layout (every number little-endian):
//   "D328STAT"   8 bytes, the magic word
//   version      4 bytes (kStateVersion; every version from 1 on is read)
//   body length  4 bytes
//   body         the fields of state_fields.cpp in order: numbers as 4 or 8
//                bytes, flags as 1 byte, texts as length and bytes, memory
//                tetrads and terminal cells as runs (value, count)
//   checksum     8 bytes, FNV-1a 64 of everything before it
#include <cstdint>
#include <string>

#include "state/state_codec.h"

struct Machine;

// Nothing the machine holds comes near this; a bigger file is not a state.
constexpr size_t kStateMaxBytes = 4 * 1024 * 1024;

// The file's bytes for the machine; tick counts are stored relative to clockNow.
std::string encodeMachineState(Machine& m, uint32_t clockNow);
// Reads the bytes into out, which must be a freshly made Machine; tick counts
// come back relative to clockNow. Gives the reason when the bytes are not a
// complete, intact state (out is then not to be used), or an empty string.
std::string decodeMachineState(const uint8_t* data, size_t size, Machine& out, uint32_t clockNow);

// Writes the state to path atomically (temporary file in the same folder,
// fsync, rename). A failure shows a box and leaves any earlier file as it was.
bool saveMachineState(Machine& m, const std::string& path);
// Replaces the machine by the state in bytes (taken from it by
// encodeMachineState), without a box: the printer, the WAV device and the
// open tape file stay. Gives why it failed (the machine then unchanged), or
// an empty string.
std::string restoreMachineState(Machine& m, const std::string& bytes);
// Replaces the running machine by the state in path. A file that cannot be
// read or is not an intact state shows a box and leaves the machine untouched.
// The tape is opened again by its recorded path; when that path does not
// exist, a tape of the same name beside the state file is taken instead. A
// tape found neither way is reported, and the state loaded without it.
bool loadMachineState(Machine& m, const std::string& path);

