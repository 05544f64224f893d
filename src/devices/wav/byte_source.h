#pragma once
// Read-only access to the bytes of a source file (or of memory, for tests and
// fuzzing) by offset, through one cached window so that the byte-by-byte
// walks over a WAV header or a text file do not cost a system call each.
#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>
#include <memory>

class ByteSource {
 public:
  virtual ~ByteSource() = default;
  virtual uint64_t size() const = 0;
  // Copies n bytes from offset; false (and nothing promised in out) when the
  // source does not hold all of them or the read fails.
  virtual bool readAt(uint64_t offset, void* out, size_t n) = 0;
  // Copies up to n bytes from offset; returns how many (0 at or past the end
  // or on a failed read).
  virtual size_t readSome(uint64_t offset, void* out, size_t n) = 0;
};

class MemorySource : public ByteSource {
 public:
  MemorySource(const uint8_t* data, size_t size) : data_(data), size_(size) {}
  uint64_t size() const override { return size_; }
  bool readAt(uint64_t offset, void* out, size_t n) override;
  size_t readSome(uint64_t offset, void* out, size_t n) override;

 private:
  const uint8_t* data_;
  size_t size_;
};

class FileSource : public ByteSource {
 public:
  FileSource() = default;
  FileSource(const FileSource&) = delete;
  FileSource& operator=(const FileSource&) = delete;
  // Moving hands the open file over; the source is left closed.
  FileSource(FileSource&& other) noexcept { takeFrom(other); }
  FileSource& operator=(FileSource&& other) noexcept {
    if (this != &other) {
      close();
      takeFrom(other);
    }
    return *this;
  }
  ~FileSource() override { close(); }
  // Opens a regular file for reading; false when it cannot be opened.
  bool open(const std::string& path);
  void close();
  bool isOpen() const { return fd_ >= 0; }
  uint64_t size() const override { return size_; }
  bool readAt(uint64_t offset, void* out, size_t n) override;
  size_t readSome(uint64_t offset, void* out, size_t n) override;
  // Reads straight into out, past the window (for large sequential pieces).
  size_t readDirect(uint64_t offset, void* out, size_t n);

 private:
  static constexpr size_t kWindow = 1 << 20;
  bool fill(uint64_t offset);
  void takeFrom(FileSource& other) noexcept {
    fd_ = std::exchange(other.fd_, -1);
    size_ = std::exchange(other.size_, 0);
    window_ = std::move(other.window_);
    windowStart_ = std::exchange(other.windowStart_, 0);
    windowLen_ = std::exchange(other.windowLen_, 0);
  }

  int fd_ = -1;
  uint64_t size_ = 0;
  // Made at the first read and kept across files: a source opened again and
  // again (one file after another) allocates its window once.
  std::unique_ptr<uint8_t[]> window_;
  uint64_t windowStart_ = 0;
  size_t windowLen_ = 0;
};
