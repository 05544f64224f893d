// Creating, writing and closing the device's output files, every failure kept
// so that a bad write is never reported as done.
#include "devices/wav/output_file.h"

bool OutputFile::create(const std::string& path) {
  close();
  failed_ = false;
  f_ = std::fopen(path.c_str(), "wb");
  // A large stdio buffer: the device hands over small blocks, the disk gets big ones.
  stdioBuffer_.resize(1 << 18);
  if (f_) std::setvbuf(f_, stdioBuffer_.data(), _IOFBF, stdioBuffer_.size());
  return f_ != nullptr;
}

size_t OutputFile::write(const void* p, size_t n) {
  if (!f_ || failed_) return 0;
  if (std::fwrite(p, 1, n, f_) != n) {
    failed_ = true;
    return 0;
  }
  return n;
}

bool OutputFile::patch(long offset, const void* p, size_t n) {
  if (!f_ || failed_) return false;
  if (std::fflush(f_) != 0 || std::fseek(f_, offset, SEEK_SET) != 0 || std::fwrite(p, 1, n, f_) != n) {
    failed_ = true;
    return false;
  }
  return std::fseek(f_, 0, SEEK_END) == 0;
}

bool OutputFile::close() {
  if (!f_) return !failed_;
  if (std::fflush(f_) != 0 || std::ferror(f_)) failed_ = true;
  if (std::fclose(f_) != 0) failed_ = true;
  f_ = nullptr;
  return !failed_;
}
