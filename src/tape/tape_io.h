#pragma once
// Low-level access to the open tape file: its size, reads through a small
// cache, and durable writes at dwC.
#include <cstdint>
#include <string>
#include <vector>

struct Machine;

// The range of tape positions: 1 TiB. A bigger file is refused when it is
// opened, and the tape never grows past it; a file that another program makes
// bigger meanwhile reads as if it ended here. Every position and offset is
// 64 bits wide, so that nothing near the limit can overflow.
constexpr int64_t kTapeSizeLimit = int64_t{1} << 40;

// Asks the file system for the size of the open tape and stores it in
// FileSize (0 when the size cannot be had).
void refreshFileSize(Machine& m);

// Writes text at dwC over what the file holds there (the file never gets
// shorter), waits until it is on the disk and moves dwC over the bytes written.
// A position past the end of the file is reached by filling the gap with
// blanks. Returns false when the write or the flush failed.
bool writeTape(Machine& m, const std::string& text);

// Opens path for reading and writing; returns the descriptor or -1. Only
// regular files are accepted (a pipe or a device could block a read forever),
// and only up to kTapeSizeLimit bytes (tooLarge tells that this was the reason).
int openTapeFile(const std::string& path, bool& tooLarge);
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
