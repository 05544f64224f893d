#pragma once
// Low-level access to the open tape file: its size, reads through a small
// cache, and durable writes at dwC.
#include <cstdint>
#include <string>
#include <vector>

struct Machine;

// Files bigger than this are read as if they ended here, so that every tape
// position stays well inside the range of dwC.
constexpr int64_t kTapeSizeLimit = 0x7FFF0000;

// Asks the file system for the size of the open tape and stores it in
// FileSize (0 when the size cannot be had).
void refreshFileSize(Machine& m);

// Writes text at dwC over what the file holds there (the file never gets
// shorter), waits until it is on the disk and moves dwC over the bytes written.
// A position past the end of the file is reached by filling the gap with
// blanks. Returns false when the write or the flush failed.
bool writeTape(Machine& m, const std::string& text);

// Opens path for reading and writing; returns the descriptor or -1. Only
// regular files are accepted (a pipe or a device could block a read forever).
int openTapeFile(const std::string& path);
// Closes the tape file; false when closing reported an error.
bool closeTapeFile(Machine& m);
// The name check failed inside an instruction: the tape file is closed.
void dropTape(Machine& m);

// Windows on the tape text for one instruction. A window starts at a given
// offset, holds at most the bytes asked for and never reaches past FileSize.
class TapeReader {
 public:
  struct View {
    const char* p = nullptr;
    int n = 0;  // bytes in the window; -1 when the read failed
  };
  explicit TapeReader(Machine& m);
  View window(int64_t pos, int len);
  // The byte at pos, or -1 past the end or on a failed read.
  int byteAt(int64_t pos);

 private:
  Machine& m_;
  std::vector<char> buf_;
  int64_t base_ = 0;
  int have_ = 0;
};
