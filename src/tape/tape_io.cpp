// Low-level access to the open tape file: its size, reads through a small
// cache and durable writes at dwC.
#include "tape/tape_io.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

#include "core/file_open.h"
#include "core/machine.h"

namespace {

constexpr int kCacheBytes = 8192;
constexpr int64_t kMaxGap = 4096;

bool writeAll(int fd, const char* p, size_t n, off_t at) {
  while (n > 0) {
    ssize_t w = pwrite(fd, p, n, at);
    if (w < 0 && errno == EINTR) continue;
    if (w <= 0) return false;
    p += w;
    n -= static_cast<size_t>(w);
    at += w;
  }
  return true;
}

}  // namespace

void refreshFileSize(Machine& m) {
  struct stat st {};
  if (m.tape.fd < 0 || fstat(m.tape.fd, &st) != 0) {
    m.tape.FileSize = 0;
    return;
  }
  m.tape.FileSize = std::min<int64_t>(st.st_size, kTapeSizeLimit);
}

bool writeTape(Machine& m, const std::string& text) {
  if (m.tape.fd < 0) return false;
  struct stat st {};
  if (fstat(m.tape.fd, &st) != 0) return false;
  const int64_t at = m.tape.dwC;
  if (at < 0 || at + static_cast<int64_t>(text.size()) > kTapeSizeLimit) return false;
  bool ok = true;
  if (st.st_size < at) {
    // A position left past the end (LOAD-R stops three bytes into the next
    // line): blanks keep the file a text that readers skip over. A wide gap
    // means the file was cut short under the tape: that write is refused.
    if (at - st.st_size > kMaxGap) return false;
    std::string gap(static_cast<size_t>(at - st.st_size), ' ');
    ok = writeAll(m.tape.fd, gap.data(), gap.size(), static_cast<off_t>(st.st_size));
  }
  ok = ok && writeAll(m.tape.fd, text.data(), text.size(), static_cast<off_t>(at));
  ok = ok && fsync(m.tape.fd) == 0;
  if (ok) m.tape.dwC += static_cast<int64_t>(text.size());
  return ok;
}

int openTapeFile(const std::string& path, bool& tooLarge) {
  tooLarge = false;
  std::string why;
  const int fd = openExisting(path, O_RDWR, FileKinds::Regular, why);
  if (fd < 0) return -1;
  struct stat st {};
  if (fstat(fd, &st) != 0 || st.st_size > kTapeSizeLimit) {
    tooLarge = st.st_size > kTapeSizeLimit;
    close(fd);
    return -1;
  }
  return fd;
}

bool closeTapeFile(Machine& m) {
  if (m.tape.fd < 0) return true;
  int r = close(m.tape.fd);
  m.tape.fd = -1;
  return r == 0;
}

void dropTape(Machine& m) {
  closeTapeFile(m);
  m.tape.openedFileIn = 0;
}

TapeReader::TapeReader(Machine& m) : m_(m), buf_(kCacheBytes) {}

TapeReader::View TapeReader::window(int64_t pos, int len) {
  const int64_t size = m_.tape.FileSize;
  if (pos < 0 || pos >= size || len <= 0) return {buf_.data(), 0};
  const int want = static_cast<int>(std::min<int64_t>(len, size - pos));
  if (pos >= base_ && pos + want <= base_ + have_)
    return {buf_.data() + (pos - base_), want};
  if (m_.tape.fd < 0) return {nullptr, -1};
  base_ = pos;
  have_ = 0;
  const int target = static_cast<int>(std::min<int64_t>(kCacheBytes, size - pos));
  while (have_ < target) {
    ssize_t r = pread(m_.tape.fd, buf_.data() + have_, static_cast<size_t>(target - have_),
                      static_cast<off_t>(pos + have_));
    if (r < 0 && errno == EINTR) continue;
    if (r < 0) {
      have_ = 0;
      return {nullptr, -1};
    }
    if (r == 0) break;  // the file got shorter meanwhile
    have_ += static_cast<int>(r);
  }
  return {buf_.data(), std::min(want, have_)};
}

int TapeReader::byteAt(int64_t pos) {
  View v = window(pos, 1);
  if (v.n < 1) return -1;
  return static_cast<unsigned char>(v.p[0]);
}
