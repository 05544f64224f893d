// Creating, writing and closing the device's output files. The bytes go to
// the system in large blocks; a short write (a full disk) counts the bytes it
// did take and ends the file's writing.
#include "devices/wav/output_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace {

// The device hands over small blocks; the disk gets blocks of this size.
constexpr size_t kBlockBytes = 1 << 18;

}  // namespace

bool OutputFile::create(const std::string& path) {
  close();
  failed_ = false;
  reached_ = 0;
  used_ = 0;
  fd_ = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
  if (fd_ >= 0) block_.resize(kBlockBytes);
  return fd_ >= 0;
}

bool OutputFile::createWhole(const std::string& path) {
  close();
  failed_ = false;
  reached_ = 0;
  used_ = 0;
  std::string why;
  if (!whole_.open(path, why)) return false;
  fd_ = whole_.fd();
  block_.resize(kBlockBytes);
  return true;
}

void OutputFile::write(const void* p, size_t n) {
  const char* bytes = static_cast<const char*>(p);
  while (n > 0 && fd_ >= 0 && !failed_) {
    if (used_ == block_.size() && !flush()) return;
    const size_t k = std::min(n, block_.size() - used_);
    std::memcpy(block_.data() + used_, bytes, k);
    used_ += k;
    bytes += k;
    n -= k;
  }
}

bool OutputFile::flush() {
  if (fd_ < 0 || failed_) return false;
  size_t done = 0;
  while (done < used_) {
    const ssize_t k = ::write(fd_, block_.data() + done, used_ - done);
    if (k < 0 && errno == EINTR) continue;
    if (k <= 0) {
      failed_ = true;
      break;
    }
    done += static_cast<size_t>(k);
    reached_ += static_cast<uint64_t>(k);
  }
  used_ = 0;
  return !failed_;
}

bool OutputFile::patch(uint64_t offset, const void* p, size_t n) {
  flush();
  if (fd_ < 0 || offset + n > reached_) return false;
  const ssize_t k = ::pwrite(fd_, p, n, static_cast<off_t>(offset));
  return k == static_cast<ssize_t>(n);
}

bool OutputFile::close() {
  if (fd_ < 0) return !failed_;
  flush();
  if (whole_.fd() == fd_) {
    std::string why;
    if (failed_) whole_.abandon();
    else if (!whole_.commit(why)) failed_ = true;
  } else if (::close(fd_) != 0) {
    failed_ = true;
  }
  fd_ = -1;
  std::vector<char>().swap(block_);
  return !failed_;
}
