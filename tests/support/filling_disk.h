#pragma once
// A place for a file that fills up while it is written: a 64 KiB tmpfs of its
// own when the test runs as root and may mount one, otherwise /dev/full,
// which takes no byte at all. Tests name the file with path(); their
// expectations follow from the bytes that reached it.
#include <sys/mount.h>
#include <unistd.h>

#include <filesystem>
#include <string>

class FillingDisk {
 public:
  static constexpr unsigned long kBytes = 64 * 1024;

  FillingDisk() {
    if (geteuid() != 0) return;
    std::string tmpl = (std::filesystem::temp_directory_path() / "d328-full-XXXXXX").string();
    if (!mkdtemp(tmpl.data())) return;
    dir_ = tmpl;
    const std::string options = "size=" + std::to_string(kBytes);
    mounted_ = mount("tmpfs", dir_.c_str(), "tmpfs", 0, options.c_str()) == 0;
  }
  ~FillingDisk() {
    if (mounted_) umount(dir_.c_str());
    std::error_code ec;
    if (!dir_.empty()) std::filesystem::remove_all(dir_, ec);
  }
  FillingDisk(const FillingDisk&) = delete;
  FillingDisk& operator=(const FillingDisk&) = delete;

  // True on the tmpfs (a file gets up to kBytes), false on /dev/full.
  bool holdsBytes() const { return mounted_; }
  std::string path(const std::string& name) const {
    return mounted_ ? (std::filesystem::path(dir_) / name).string() : "/dev/full";
  }
  // What a file written there holds (nothing for /dev/full).
  uintmax_t sizeOf(const std::string& name) const {
    std::error_code ec;
    return mounted_ ? std::filesystem::file_size(path(name), ec) : 0;
  }

 private:
  std::string dir_;
  bool mounted_ = false;
};
