// The monitor's commands on memory: examine, list, deposit, find, registers.
#include "monitor/monitor.h"

#include "core/machine.h"
#include "core/memory.h"
#include "core/system_area.h"
#include "monitor/monitor_args.h"

using namespace monitor_args;

namespace {

// Carries out the commands that show, search and change memory. Each checks its arguments before
// it touches a cell, and a bad one returns an error line. examine, list and deposit share one
// listing loop, which steps by the length monitorLine reports and ends at a line count or a last
// address, whichever comes first. A code's high tetrad is kept in memB and its low one in memA, at
// the same address.
std::string listText(const Machine& m, const LabelTable& labels, int from, int count, int last) {
  std::string out;
  int a = from;
  for (int k = 0; k < count && a <= last; ++k) {
    int length = 0;
    out += monitorLine(m, a, length, &labels) + (a == m.PC ? "   <- PC" : "") + "\n";
    a += length;
  }
  return out;
}

}  // namespace

std::string Monitor::examine(const Args& args) {
  int a = 0, b = 0;
  std::string why;
  if (args.size() != 1) return error("examine needs ADDR or ADDR-ADDR");
  if (!range(args[0], a, b, why)) return error(why);
  // 32768 is the number of cells, so in practice b alone ends the listing. An instruction that
  // begins at or before b still gets its line.
  return listText(m_, labels_, a, 32768, b);
}

std::string Monitor::list(const Args& args) {
  int a = m_.PC;
  uint64_t count = 10;
  std::string why;
  if (args.size() > 2) return error("list needs [ADDR [N]], N 1..1000");
  if (!args.empty() && !address(args[0], a, why)) return error(why);
  if (args.size() == 2 && !readCount(args[1], 1000, count)) return error("list needs [ADDR [N]], N 1..1000");
  return listText(m_, labels_, a, static_cast<int>(count), 32767);
}

std::string Monitor::deposit(const Args& args) {
  int a = 0;
  std::string why;
  if (args.size() < 2) return error("deposit needs ADDR CODE...");
  if (!address(args[0], a, why)) return error(why);
  std::vector<std::pair<int, int>> codes;
  // All codes are read before the first cell is written, so a wrong one at the end leaves memory
  // unchanged.
  for (size_t k = 1; k < args.size(); ++k) {
    int high = 0, low = 0;
    if (!readCode(args[k], high, low)) return error("not a code: " + args[k] + " (100 * high + low, each 0..15)");
    codes.push_back({high, low});
  }
  const int n = static_cast<int>(codes.size());
  // A sum of exactly 32768 is allowed: two codes from 32766 fill the last two cells, three are
  // refused.
  if (a + n > 32768) return error(format("deposit reaches past the last cell (32767): %d codes from %05d", n, a));
  for (int k = 0; k < n; ++k) {
    m_.memB[a + k] = codes[static_cast<size_t>(k)].first;
    m_.memA[a + k] = codes[static_cast<size_t>(k)].second;
  }
  // As a program's store: the cells' partners on pages of the same segment follow.
  mirrored(m_, a, n);
  // Comes after the cells and their partners are written, so that the watches start from the new
  // contents and do not take the deposit for a change made by the program.
  rememberWatches(m_, stops_);
  std::string out = listText(m_, labels_, a, 32768, a + n - 1);
  if (a + n > kSystemAreaStart)
    out += format("(into the system area %05d-32767: registers and the machine's own cells)\n", kSystemAreaStart);
  return out;
}

std::string Monitor::find(const Args& args) {
  int first = 0, last = 32767;
  std::string why;
  size_t codesEnd = args.size();
  // Codes are digits only, so a dash marks the last word as a range; a single address there would
  // be read as a code.
  if (!args.empty() && args.back().find('-') != std::string::npos) {
    if (!range(args.back(), first, last, why)) return error(why);
    --codesEnd;
  }
  if (codesEnd == 0) return error("find needs CODE... [ADDR-ADDR]");
  std::vector<std::pair<int, int>> codes;
  for (size_t k = 0; k < codesEnd; ++k) {
    int high = 0, low = 0;
    if (!readCode(args[k], high, low)) return error("not a code: " + args[k] + " (100 * high + low, each 0..15)");
    codes.push_back({high, low});
  }
  // Every place in the range where the codes stand one after another.
  constexpr int kShown = 100;
  const int n = static_cast<int>(codes.size());
  std::string out;
  int found = 0;
  // The whole sequence must lie in the range: three codes in 100-104 are tried from 100 to 102.
  // Stepping by one cell also finds places that overlap.
  for (int a = first; a + n - 1 <= last; ++a) {
    bool match = true;
    for (int k = 0; k < n && match; ++k)
      match = m_.memB[a + k] == codes[static_cast<size_t>(k)].first && m_.memA[a + k] == codes[static_cast<size_t>(k)].second;
    if (!match) continue;
    // Counting goes on after the hundredth line so that the closing line can give the total.
    if (++found <= kShown) out += line(a) + "\n";
  }
  if (found > kShown) out += format("... %d places in all, the first %d shown\n", found, kShown);
  return found == 0 ? format("not found in %05d-%05d\n", first, last) : out;
}

std::string Monitor::registers(const Args& args) {
  if (!args.empty()) return error("registers takes no argument");
  return registersText(m_);
}
