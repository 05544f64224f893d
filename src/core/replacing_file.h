#pragma once
// A file that replaces the one under its name only when it is whole. The
// bytes go to a temporary beside it (the name with ".partial" appended),
// which takes the real name at commit; a failure removes the temporary. The
// temporary is locked while it is written: one left by a writer that was
// killed is taken over (emptied and reused) by the next write of the same
// file, while one still being written by another program is left alone.
#include <string>

class ReplacingFile {
 public:
  ReplacingFile() = default;
  ReplacingFile(const ReplacingFile&) = delete;
  ReplacingFile& operator=(const ReplacingFile&) = delete;
  // A temporary that was not committed is removed.
  ~ReplacingFile() { abandon(); }

  // Opens the temporary for path; false with why when it cannot be made.
  bool open(const std::string& path, std::string& why);
  // The temporary's descriptor while open, else -1.
  int fd() const { return fd_; }
  // Makes the bytes durable and puts the file in place; false with why (the
  // temporary removed, any earlier file under the name as it was).
  bool commit(std::string& why);
  // Removes the temporary; the earlier file under the name stays.
  void abandon();

  // The temporary's name for a file.
  static std::string temporaryFor(const std::string& path) { return path + ".partial"; }

 private:
  std::string path_;
  std::string temp_;
  int fd_ = -1;
};

// Writes all of the bytes to fd; false on a failure (errno tells it).
bool writeWholly(int fd, const void* data, size_t size);
