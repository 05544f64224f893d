// Reading pieces of a source file (WAV or data file) by position.
#include "devices/wav/byte_source.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "core/file_open.h"

bool MemorySource::readAt(uint64_t offset, void* out, size_t n) {
  // Testing offset first keeps size_ - offset from wrapping, and offset + n, which could overflow,
  // is never formed: with size 10, offset 8 and n 3, 3 > 2 refuses.
  if (offset > size_ || n > size_ - offset) return false;
  if (n) std::memcpy(out, data_ + offset, n);
  return true;
}

size_t MemorySource::readSome(uint64_t offset, void* out, size_t n) {
  if (offset >= size_) return 0;
  n = static_cast<size_t>(std::min<uint64_t>(n, size_ - offset));
  std::memcpy(out, data_ + offset, n);
  return n;
}

bool FileSource::open(const std::string& path) {
  close();
  std::string why;
  fd_ = openForReading(path, FileKinds::Regular, why);
  if (fd_ < 0) return false;
  struct stat st {};
  if (::fstat(fd_, &st) != 0) {
    close();
    return false;
  }
  size_ = static_cast<uint64_t>(st.st_size);
  return true;
}

void FileSource::close() {
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
  size_ = 0;
  // Without this reset, the next file opened could be served bytes cached from the previous one.
  windowStart_ = 0;
  windowLen_ = 0;
}

size_t FileSource::readDirect(uint64_t offset, void* out, size_t n) {
  if (fd_ < 0 || offset >= size_) return 0;
  char* c = static_cast<char*>(out);
  size_t got = 0;
  // pread may deliver less than asked, so the loop goes on until n bytes, end of file or an error;
  // what arrived before an error still counts.
  while (got < n) {
    ssize_t r = ::pread(fd_, c + got, n - got, static_cast<off_t>(offset + got));
    if (r < 0 && errno == EINTR) continue;
    if (r <= 0) break;
    got += static_cast<size_t>(r);
  }
  return got;
}

bool FileSource::fill(uint64_t offset) {
  if (!window_) window_.reset(new uint8_t[kWindow]);
  windowStart_ = offset;
  windowLen_ = readDirect(offset, window_.get(), kWindow);
  return windowLen_ > 0;
}

size_t FileSource::readSome(uint64_t offset, void* out, size_t n) {
  if (fd_ < 0 || offset >= size_ || n == 0) return 0;
  if (n >= kWindow) return readDirect(offset, out, n);
  // A piece that straddles the window's end reloads the window from offset: with 0..1048575
  // cached, 4 bytes at 1048574 trigger a fill there, so a short result means end of file or a
  // failed read.
  const bool inside = offset >= windowStart_ && offset + n <= windowStart_ + windowLen_;
  if (!inside && !fill(offset)) return 0;
  const size_t avail = static_cast<size_t>(windowStart_ + windowLen_ - offset);
  const size_t k = std::min(n, avail);
  std::memcpy(out, window_.get() + (offset - windowStart_), k);
  return k;
}

bool FileSource::readAt(uint64_t offset, void* out, size_t n) {
  if (offset > size_ || n > size_ - offset) return false;
  // size_ dates from open, so a file truncated since can still come up short here.
  return readSome(offset, out, n) == n;
}
