#pragma once
// The cassette: the open tape text file and the position in it.
#include <cstdint>
#include <string>

struct TapeState {
  int openedFileIn = 0;
  int64_t dwC = 0;    // byte position in the tape file: the next read or write starts here
  int tapeReady = 0;  // the tape was used successfully (CLDRS, SNCS, INFS)
  int tapeRunning = 0;  // the transport was started by TRTAP
  int64_t FileSize = 0;  // size of the tape file, asked again by every reading instruction
  int checksum = 0;      // result of the last programChecksum (-999999 after a bad tetrad)
  int fd = -1;           // the open tape file (read and write)
  std::string path;      // kept after closing
  // A long tape operation is under way: the window's events are pumped and
  // the window procedure only notes Esc (abortRequested) and what must follow.
  int busy = 0;
  int abortRequested = 0;
};
