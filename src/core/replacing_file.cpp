// Writing a file under a temporary name and renaming it whole.
#include "core/replacing_file.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace {

std::string reason(const char* what) { return std::string(what) + " (" + std::strerror(errno) + ")"; }

std::string folderOf(const std::string& path) {
  const size_t slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}

// True when the name still leads to the file open as fd (no other writer
// renamed or replaced it between the open and the lock).
bool stillNamed(int fd, const std::string& name) {
  struct stat open {}, named {};
  return fstat(fd, &open) == 0 && lstat(name.c_str(), &named) == 0 && open.st_dev == named.st_dev &&
         open.st_ino == named.st_ino;
}

}  // namespace

bool writeWholly(int fd, const void* data, size_t size) {
  const char* p = static_cast<const char*>(data);
  size_t done = 0;
  while (done < size) {
    const ssize_t n = ::write(fd, p + done, size - done);
    if (n < 0 && errno == EINTR) continue;
    if (n == 0) errno = ENOSPC;
    if (n <= 0) return false;
    done += static_cast<size_t>(n);
  }
  return true;
}

bool ReplacingFile::open(const std::string& path, std::string& why) {
  abandon();
  const std::string temp = temporaryFor(path);
  // The umask gives the usual permissions; a link in the temporary's place is not followed.
  for (int attempt = 0; attempt < 8; ++attempt) {
    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0666);
    if (fd < 0) {
      why = reason("cannot create a file in its folder");
      return false;
    }
    if (flock(fd, LOCK_EX | LOCK_NB) != 0) {
      ::close(fd);
      why = errno == EWOULDBLOCK ? "the file is being written by another program" : reason("cannot lock the file");
      return false;
    }
    // Between the open and the lock another writer may have put its file in
    // place under the real name: then the name is opened again.
    if (!stillNamed(fd, temp)) {
      ::close(fd);
      continue;
    }
    struct stat st {};
    if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || ftruncate(fd, 0) != 0) {
      why = reason("cannot reuse the temporary file");
      ::close(fd);
      return false;
    }
    path_ = path;
    temp_ = temp;
    fd_ = fd;
    return true;
  }
  why = "the file is being written by another program";
  return false;
}

bool ReplacingFile::commit(std::string& why) {
  why.clear();
  if (fd_ < 0) {
    why = "the file was not open";
    return false;
  }
  if (fsync(fd_) != 0) why = reason("the file could not be flushed to disk");
  else if (std::rename(temp_.c_str(), path_.c_str()) != 0) why = reason("the file could not be put in place");
  if (!why.empty()) {
    abandon();
    return false;
  }
  // The lock goes with the close; the temporary's name is gone already.
  const int closed = ::close(fd_);
  fd_ = -1;
  if (closed != 0) {
    why = reason("closing failed");
    return false;
  }
  // The rename itself becomes durable with the folder.
  const int dir = ::open(folderOf(path_).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dir >= 0) {
    fsync(dir);
    ::close(dir);
  }
  return true;
}

void ReplacingFile::abandon() {
  if (fd_ < 0) return;
  // Removed while still locked, so that no other writer takes it over half done.
  ::unlink(temp_.c_str());
  ::close(fd_);
  fd_ = -1;
}
