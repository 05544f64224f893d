// Writing an assembled program as a tape file: a program record for LOADP,
// or LOAD-R blocks.
#include "asm/tape_writer.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "tape/tape_text.h"

namespace {

// Turns bytes into the text of a tape and puts finished texts on the disk. Each byte becomes one
// decimal code made of its two tetrads, 100 times the high one plus the low one, so 0xE2 gives
// 1402. writeFilesWhole first writes a temporary file for each text and starts renaming only when
// all of them are written.
int codeOf(uint8_t b) { return 100 * (b >> 4) + (b & 15); }

bool writeAll(int fd, const std::string& text) {
  size_t done = 0;
  while (done < text.size()) {
    // write may take only part of the text, so the next round goes on from done.
    const ssize_t n = write(fd, text.data() + done, text.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    done += static_cast<size_t>(n);
  }
  return true;
}

// One temporary file with the text, on the disk; false with errno's message.
bool writeTemporary(const std::string& temp, const std::string& text, std::string& why) {
  const int fd = open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
  if (fd < 0) {
    why = std::strerror(errno);
    return false;
  }
  bool ok = writeAll(fd, text) && fsync(fd) == 0;
  if (!ok) why = std::strerror(errno);
  // The descriptor is closed after a failure too, but the first reason is the one kept.
  if (close(fd) != 0 && ok) {
    why = std::strerror(errno);
    ok = false;
  }
  return ok;
}

}  // namespace

std::string programRecordText(const std::vector<uint8_t>& bytes) {
  std::string text = kRecordFrame;
  for (uint8_t b : bytes) text += codeLine(codeOf(b));
  return text + kRecordFrame;
}

std::string loadrBlocksText(const std::vector<uint8_t>& bytes) {
  std::string text;
  for (size_t start = 0; start < bytes.size(); start += 256) {
    text += kBlockLine;
    // 300 bytes make two blocks, the second with 44 codes and 212 zeros; no bytes make no block.
    for (size_t k = start; k < start + 256; ++k) text += codeLine(k < bytes.size() ? codeOf(bytes[k]) : 0);
    text += kBlockLine;
  }
  return text;
}

bool writeFilesWhole(const std::vector<std::pair<std::string, std::string>>& files, std::string& message) {
  std::vector<std::string> temps;
  auto cleanUp = [&temps] {
    for (const std::string& t : temps) unlink(t.c_str());
  };
  for (const auto& [path, text] : files) {
    const std::string temp = path + ".tmp" + std::to_string(getpid());
    std::string why;
    if (!writeTemporary(temp, text, why)) {
      // EEXIST means that O_EXCL found a file this call did not create, so it is left alone.
      if (why != std::strerror(EEXIST)) unlink(temp.c_str());
      cleanUp();
      message = path + ": cannot write: " + why;
      return false;
    }
    temps.push_back(temp);
  }
  for (size_t k = 0; k < files.size(); ++k) {
    if (rename(temps[k].c_str(), files[k].first.c_str()) != 0) {
      message = files[k].first + ": cannot write: " + std::strerror(errno);
      for (size_t j = k; j < temps.size(); ++j) unlink(temps[j].c_str());
      return false;
    }
  }
  return true;
}
