#pragma once
// The cassette: the open tape text file and the position in it.
#include <string>

struct TapeState {
  int openedFileIn = 0;
  int dwC = 0;  // byte position in the tape file
  int tapeReady = 0;
  std::string path;
};
