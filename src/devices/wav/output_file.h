#pragma once
// A file the WAV device writes (WAV files, saved buffers), created anew. The
// bytes are collected in a large block and handed to the system with every
// write checked; the file counts the bytes that reached it, so that a full
// disk or a short write is reported with the true figures, never as done.
// A file made with createWhole appears under its name only when all of it
// was written; until then it is a temporary beside it.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "core/replacing_file.h"

class OutputFile {
 public:
  OutputFile() = default;
  OutputFile(const OutputFile&) = delete;
  OutputFile& operator=(const OutputFile&) = delete;
  ~OutputFile() { close(); }

  bool create(const std::string& path);
  // As create, but the file takes its name at a successful close; a failed
  // one leaves no file and any earlier one under the name as it was.
  bool createWhole(const std::string& path);
  bool isOpen() const { return fd_ >= 0; }
  // Appends n bytes. After a failure nothing more is taken.
  void write(const void* p, size_t n);
  // Overwrites bytes at an offset that already reached the file (a size field
  // of a header); false when they cannot be written there.
  bool patch(uint64_t offset, const void* p, size_t n);
  // Hands over what is still collected; false once any write failed.
  bool flush();
  // Flushes and closes; false when any write or the close failed.
  bool close();
  bool failed() const { return failed_; }
  // Bytes that reached the file so far (after flush or close: all of them
  // unless a write failed).
  uint64_t reached() const { return reached_; }

 private:
  int fd_ = -1;
  ReplacingFile whole_;  // holds fd_ for a file made by createWhole
  bool failed_ = false;
  uint64_t reached_ = 0;
  std::vector<char> block_;
  size_t used_ = 0;
};
