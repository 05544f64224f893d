// Reading a label file and naming addresses by its labels.
#include "disasm/label_table.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <string_view>
#include <vector>

#include "core/file_open.h"
#include "core/number_text.h"
#include "core/text.h"

// Turns label text into two maps, one from name to address and one from address to name, and
// answers lookups from them. readLabelFile collects the whole file in memory and hands it to
// LabelTable::read, which checks each line and fills two local maps. They replace the members
// after the last line has passed, so a failed read leaves the earlier labels in place.
bool isLabelName(const std::string& text) {
  if (text.empty() || text.size() > 64 || (text[0] >= '0' && text[0] <= '9')) return false;
  for (char c : text)
    if (!isNameChar(c) && c != '.') return false;
  return true;
}

bool LabelTable::read(const std::string& text, std::string& why) {
  std::map<std::string, int> byName;
  std::map<int, std::string> byAddress;
  int number = 0;
  // Lines end at a line feed; a last line without one is read as well.
  for (size_t at = 0; at < text.size();) {
    // Without a further line feed, find returns npos and min cuts it to the text's size; at then
    // becomes size + 1 and the loop ends.
    const size_t end = std::min(text.find('\n', at), text.size());
    const std::vector<std::string> words = blankSeparatedWords(std::string_view(text).substr(at, end - at));
    at = end + 1;
    ++number;
    if (words.empty() || words[0][0] == ';') continue;
    const std::string& name = words[0];
    const std::string where = "line " + std::to_string(number) + ": ";
    if (words.size() != 2) return why = where + "needs NAME ADDRESS", false;
    const std::string& address = words[1];
    if (!isLabelName(name)) return why = where + "not a label name: " + name, false;
    // The order matters: at most five characters, all digits, is what keeps std::stoi from
    // throwing. "00011" passes as 11, "32768" fails on the last test.
    if (address.empty() || address.size() > 5 || address.find_first_not_of("0123456789") != std::string::npos ||
        std::stoi(address) > 32767)
      return why = where + "not an address 0..32767: " + address, false;
    if (byName.size() == kMaxLabels) return why = where + "more than 32768 labels", false;
    const int a = std::stoi(address);
    if (!byName.emplace(name, a).second) return why = where + "label " + name + " given twice", false;
    // emplace keeps an existing entry, so a second label at the same address is still found by
    // name, while nameOf goes on giving the first.
    byAddress.emplace(a, name);
  }
  byName_ = std::move(byName);
  byAddress_ = std::move(byAddress);
  return true;
}

std::optional<int> LabelTable::address(const std::string& name) const {
  const auto at = byName_.find(name);
  if (at == byName_.end()) return std::nullopt;
  return at->second;
}

std::string LabelTable::nameOf(int address) const {
  // upper_bound finds the first label above the address, so the one before it is the nearest at or
  // below. With labels at 11 and 40, address 13 finds 40, steps back to 11 and gives "+2".
  // Reaching begin means that no label lies low enough, or that the table is empty.
  auto at = byAddress_.upper_bound(address);
  if (at == byAddress_.begin()) return "";
  --at;
  const int offset = address - at->first;
  if (offset > kReach) return "";
  return offset == 0 ? at->second : at->second + "+" + std::to_string(offset);
}

bool readLabelFile(const std::string& path, LabelTable& table, std::string& why) {
  const int fd = openForReading(path, FileKinds::Regular, why);
  if (fd < 0) return why = "cannot read " + path + ": " + why, false;
  // A label file is small: the bound keeps a wrong file from filling memory.
  constexpr size_t kMaxSize = 4 << 20;
  std::string text;
  char buffer[65536];
  for (;;) {
    const ssize_t n = ::read(fd, buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    // The message is built before close, which may change errno.
    if (n < 0) why = "cannot read " + path + ": " + std::strerror(errno);
    if (n <= 0) break;
    text.append(buffer, static_cast<size_t>(n));
    if (text.size() > kMaxSize) {
      why = path + " is larger than 4 MB: not a label file";
      break;
    }
  }
  ::close(fd);
  // End of file and errors leave the loop by the same way, so why tells them apart. Testing it
  // before parsing keeps a partly read file out of the table.
  if (!why.empty()) return false;
  if (!table.read(text, why)) return why = path + ": " + why, false;
  return true;
}
