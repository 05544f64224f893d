#pragma once
// The WAV device's data buffer lives in a scratch file of 32-bit signed
// little-endian integers that is written once, front to back, and then mapped
// into memory for the device to read and rewrite in place. Nothing else holds
// a second copy of it.
#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

class ScratchBuffer {
 public:
  ScratchBuffer() = default;
  ScratchBuffer(const ScratchBuffer&) = delete;
  ScratchBuffer& operator=(const ScratchBuffer&) = delete;
  // Moving hands the file and its mapping over; the source is left empty.
  ScratchBuffer(ScratchBuffer&& other) noexcept { takeFrom(other); }
  ScratchBuffer& operator=(ScratchBuffer&& other) noexcept {
    if (this != &other) {
      closeAndDelete();
      takeFrom(other);
    }
    return *this;
  }
  // A buffer still present when its owner goes away is unmapped and deleted.
  ~ScratchBuffer();

  // Creates the file anew (read and write); false when it cannot be created.
  bool create(const std::string& name);
  // Appends one value; values leave for the file in large blocks.
  void put(int32_t v) {
    block_.push_back(v);
    if (block_.size() == kBlockValues) flushBlock();
  }
  void putZeros(uint64_t n);
  // Appends n values at once (large pieces go to the file without a copy).
  void append(const int32_t* v, size_t n);
  // Writes what is still in the block; false when any write so far failed
  // (a full disk or a short write).
  bool finishWriting();
  // Maps `total` values of the file for reading and writing.
  bool map(uint32_t total);
  // Unmaps (if mapped), closes and deletes the file (if open). False when the
  // file was open and could not be deleted.
  bool closeAndDelete();

  bool isOpen() const { return fd_ >= 0; }
  bool isMapped() const { return data_ != nullptr; }
  int32_t* data() { return data_; }
  const int32_t* data() const { return data_; }
  uint32_t size() const { return total_; }

 private:
  static constexpr size_t kBlockValues = 65536;
  void flushBlock();
  void unmap();
  void takeFrom(ScratchBuffer& other) noexcept {
    fd_ = std::exchange(other.fd_, -1);
    path_ = std::move(other.path_);
    block_ = std::move(other.block_);
    writeFailed_ = std::exchange(other.writeFailed_, false);
    data_ = std::exchange(other.data_, nullptr);
    total_ = std::exchange(other.total_, 0);
  }

  int fd_ = -1;
  std::string path_;  // absolute, so the file is found whatever the current directory becomes
  std::vector<int32_t> block_;
  bool writeFailed_ = false;
  int32_t* data_ = nullptr;
  uint32_t total_ = 0;
};
