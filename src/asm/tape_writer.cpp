// Writing an assembled program as a tape file: a program record for LOADP,
// or LOAD-R blocks.
#include "asm/tape_writer.h"

#include <cerrno>
#include <cstring>
#include <memory>

#include "core/replacing_file.h"
#include "tape/tape_text.h"

namespace {

// Each tetrad becomes two decimal digits: 0x3F gives 100 * 3 + 15 = 315.
int codeOf(uint8_t b) { return 100 * (b >> 4) + (b & 15); }

}  // namespace

std::string programRecordText(const std::vector<uint8_t>& bytes) {
  std::string text = kRecordFrame;
  for (uint8_t b : bytes) text += codeLine(codeOf(b));
  return text + kRecordFrame;
}

std::string loadrBlocksText(const std::vector<uint8_t>& bytes) {
  std::string text;
  // 300 bytes make two blocks, the second with 44 bytes and 212 zeros; no bytes make an empty
  // text.
  for (size_t start = 0; start < bytes.size(); start += 256) {
    text += kBlockLine;
    for (size_t k = start; k < start + 256; ++k) text += codeLine(k < bytes.size() ? codeOf(bytes[k]) : 0);
    text += kBlockLine;
  }
  return text;
}

bool writeFilesWhole(const std::vector<std::pair<std::string, std::string>>& files, std::string& message) {
  // Owns the temporary files until they are committed; an early return destroys those opened so
  // far.
  std::vector<std::unique_ptr<ReplacingFile>> temps;
  for (const auto& [path, text] : files) {
    auto file = std::make_unique<ReplacingFile>();
    std::string why;
    if (!file->open(path, why)) {
      message = path + ": cannot write: " + why;
      return false;
    }
    if (!writeWholly(file->fd(), text.data(), text.size())) {
      message = path + ": cannot write: " + std::strerror(errno);
      return false;
    }
    temps.push_back(std::move(file));
  }
  // Starts only after every text is written, so a failed open or write leaves before the first
  // commit. temps[k] belongs to files[k], as both loops keep the same order.
  for (size_t k = 0; k < files.size(); ++k) {
    std::string why;
    if (!temps[k]->commit(why)) {
      message = files[k].first + ": cannot write: " + why;
      return false;
    }
  }
  return true;
}
