// Opening a file for reading without waiting on a FIFO or a device.
#include "core/file_open.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace {

// Why a file of this type is not read; empty when it is.
std::string refusedType(mode_t mode, FileKinds kinds) {
  if (S_ISREG(mode)) return {};
  const bool stream = kinds == FileKinds::RegularOrStream;
  if (S_ISDIR(mode)) return "a folder, not a file";
  if (S_ISFIFO(mode)) return stream ? "" : "a FIFO, not a regular file";
  if (S_ISCHR(mode)) return stream ? "" : "a device, not a regular file";
  if (S_ISBLK(mode)) return "a device, not a regular file";
  return "not a regular file";
}

}  // namespace

int openForReading(const std::string& path, FileKinds kinds, std::string& why) {
  return openExisting(path, O_RDONLY, kinds, why);
}

int openExisting(const std::string& path, int access, FileKinds kinds, std::string& why) {
  why.clear();
  if (path.empty()) {
    why = std::strerror(ENOENT);
    return -1;
  }
  // O_NONBLOCK: opening a FIFO with no writer returns at once instead of waiting.
  const int fd = ::open(path.c_str(), access | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
  if (fd < 0) {
    why = errno == EISDIR ? "a folder, not a file" : std::strerror(errno);
    return -1;
  }
  struct stat st {};
  if (::fstat(fd, &st) != 0) {
    why = std::strerror(errno);
  } else {
    why = refusedType(st.st_mode, kinds);
  }
  if (!why.empty()) {
    ::close(fd);
    return -1;
  }
  // A stream that is taken is read as any stream is: waiting for its data.
  const int flags = fcntl(fd, F_GETFL);
  if (flags >= 0) fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
  return fd;
}
