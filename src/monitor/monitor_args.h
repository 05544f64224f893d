#pragma once
// What the monitor's commands share: the error line and the readers of their
// numbers, codes and C registers (upper, for names, is the assembler's).
#include <algorithm>
#include <cstdint>
#include <string>

#include "asm/source_line.h"
#include "core/number_text.h"
#include "core/text.h"

namespace monitor_args {

inline std::string error(const std::string& what) { return "error: " + what + "\n"; }

// A number as the assembler writes it (decimal, 0x, $, h, 0b), at most max.
inline bool readNumber(const std::string& s, uint64_t max, uint64_t& n) {
  int64_t v = 0;
  if (!readNumberText(s, static_cast<int64_t>(std::min<uint64_t>(max, INT64_MAX)), v)) return false;
  n = static_cast<uint64_t>(v);
  return true;
}

// A count 1..max.
inline bool readCount(const std::string& s, uint64_t max, uint64_t& n) { return readNumber(s, max, n) && n >= 1; }

// A code as the tape and the listing write it: 100 * high + low, low 0..15.
inline bool readCode(const std::string& s, int& high, int& low) {
  uint64_t code = 0;
  if (s.empty() || s.size() > 4 || s.find_first_not_of("0123456789") != std::string::npos || !readNumber(s, 9999, code))
    return false;
  high = static_cast<int>(code / 100);
  low = static_cast<int>(code % 100);
  return high <= 15 && low <= 15;
}

// Cn, n 0..165 (the C registers the instructions reach).
inline bool readCRegister(const std::string& s, int& n) {
  uint64_t v = 0;
  if (s.size() < 2 || s.size() > 4 || (s[0] != 'C' && s[0] != 'c') ||
      s.find_first_not_of("0123456789", 1) != std::string::npos || !readNumber(s.substr(1), 165, v))
    return false;
  n = static_cast<int>(v);
  return true;
}

inline std::string watchName(int first, int last) {
  return first == last ? format("%05d", first) : format("%05d-%05d", first, last);
}

}  // namespace monitor_args
