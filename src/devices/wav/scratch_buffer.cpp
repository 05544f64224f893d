// The scratch file "001_OurData.dat": written front to back in blocks, then
// mapped, and deleted when the buffer ends.
#include "devices/wav/scratch_buffer.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>

namespace {

// write() until everything is out; false on an error or a write that makes no progress.
bool writeAll(int fd, const void* p, size_t n) {
  const char* c = static_cast<const char*>(p);
  while (n > 0) {
    ssize_t w = ::write(fd, c, n);
    if (w < 0 && errno == EINTR) continue;
    if (w <= 0) return false;
    c += w;
    n -= static_cast<size_t>(w);
  }
  return true;
}

}  // namespace

ScratchBuffer::~ScratchBuffer() { closeAndDelete(); }

bool ScratchBuffer::create(const std::string& name) {
  closeAndDelete();
  std::error_code ec;
  std::filesystem::path p = std::filesystem::absolute(name, ec);
  path_ = ec ? name : p.string();
  fd_ = ::open(path_.c_str(), O_RDWR | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  writeFailed_ = false;
  block_.clear();
  block_.reserve(kBlockValues);
  return fd_ >= 0;
}

void ScratchBuffer::flushBlock() {
  if (block_.empty()) return;
  // The values are stored as they lie in memory: little-endian on the hosts this runs on.
  if (writeFailed_ || fd_ < 0 || !writeAll(fd_, block_.data(), block_.size() * sizeof(int32_t))) writeFailed_ = true;
  block_.clear();
}

void ScratchBuffer::putZeros(uint64_t n) {
  const std::vector<int32_t> zeros(static_cast<size_t>(std::min<uint64_t>(n, kBlockValues)), 0);
  while (n > 0) {
    const size_t k = static_cast<size_t>(std::min<uint64_t>(n, zeros.size()));
    append(zeros.data(), k);
    n -= k;
  }
}

void ScratchBuffer::append(const int32_t* v, size_t n) {
  if (n < kBlockValues / 4) {
    for (size_t i = 0; i < n; ++i) put(v[i]);
    return;
  }
  flushBlock();
  if (writeFailed_ || fd_ < 0 || !writeAll(fd_, v, n * sizeof(int32_t))) writeFailed_ = true;
}

bool ScratchBuffer::finishWriting() {
  flushBlock();
  block_.shrink_to_fit();
  return !writeFailed_ && fd_ >= 0;
}

bool ScratchBuffer::map(uint32_t total) {
  unmap();
  if (fd_ < 0 || total == 0) return false;
  const size_t bytes = static_cast<size_t>(total) * sizeof(int32_t);
  // Mapping more than the file holds would fault on access: refuse instead.
  off_t end = ::lseek(fd_, 0, SEEK_END);
  if (end < 0 || static_cast<uint64_t>(end) < bytes) return false;
  void* p = ::mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_SHARED, fd_, 0);
  if (p == MAP_FAILED) return false;
  data_ = static_cast<int32_t*>(p);
  total_ = total;
  return true;
}

void ScratchBuffer::unmap() {
  if (data_) ::munmap(data_, static_cast<size_t>(total_) * sizeof(int32_t));
  data_ = nullptr;
  total_ = 0;
}

bool ScratchBuffer::closeAndDelete() {
  unmap();
  block_.clear();
  if (fd_ < 0) return true;
  ::close(fd_);
  fd_ = -1;
  return ::unlink(path_.c_str()) == 0;
}
