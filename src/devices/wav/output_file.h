#pragma once
// A file the WAV device writes (WAV files, saved buffers), created anew, with
// every write checked: a failed create, a full disk or a short write is
// remembered, and close() reports whether everything reached the file.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

class OutputFile {
 public:
  OutputFile() = default;
  OutputFile(const OutputFile&) = delete;
  OutputFile& operator=(const OutputFile&) = delete;
  ~OutputFile() { close(); }

  bool create(const std::string& path);
  bool isOpen() const { return f_ != nullptr; }
  // Appends n bytes; returns how many were accepted (all of them, or 0 after a failure).
  size_t write(const void* p, size_t n);
  // Overwrites bytes at an offset already written (the RIFF size).
  bool patch(long offset, const void* p, size_t n);
  // Flushes and closes; false when any write, the flush or the close failed.
  bool close();
  bool failed() const { return failed_; }

 private:
  FILE* f_ = nullptr;
  bool failed_ = false;
  std::vector<char> stdioBuffer_;
};
