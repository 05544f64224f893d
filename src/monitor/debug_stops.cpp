// The texts of the stop rule's stops.
#include "monitor/debug_stops.h"

#include <cstdint>
#include <vector>

#include "core/machine.h"
#include "core/text.h"
#include "disasm/listing_line.h"
#include "instructions/opcodes.h"

namespace {

// A watched range's value as the stop shows it: codes of the cells, or the
// register's tetrads as a row (sign, mantissa, exponent sign, exponent).
std::string watchValue(const Watch& w, const std::vector<uint8_t>& v) {
  std::string out;
  if (w.plane != 0) {
    for (size_t k = 0; k < v.size(); k += 2) {
      const int t = w.plane == 'B' ? v[k] : v[k + 1];
      if (k == 2 || k == 26 || k == 28) out += ' ';
      out += static_cast<char>(t < 10 ? '0' + t : 'A' + t - 10);
    }
    return out;
  }
  for (size_t k = 0; k < v.size(); k += 2) out += format(k == 0 ? "%02d%02d" : " %02d%02d", v[k], v[k + 1]);
  return out;
}

}  // namespace

std::string monitorLine(const Machine& m, int a, int& length) {
  a &= 32767;
  const int B1 = m.memB[a], A1 = m.memA[a];
  const int next = (a + 1) & 32767;
  const int B2 = m.memB[next], A2 = m.memA[next];
  length = isTwoByte(B1) ? 2 : 1;
  std::string codes = length == 2 ? format("%02d%02d %02d%02d", B1, A1, B2, A2) : format("%02d%02d     ", B1, A1);
  std::string text = mnemonicText(a, B1 & 15, A1 & 15, B2 & 15, A2 & 15);
  while (!text.empty() && text.back() == ' ') text.pop_back();
  return format("%05d  %s  %s", a, codes.c_str(), text.c_str());
}

std::string lineAtPC(const Machine& m) {
  int length = 0;
  return monitorLine(m, m.PC, length);
}

std::string describeStop(const Machine& m, const StopEvent& e) {
  switch (e.kind) {
    case StopKind::Breakpoint:
      return "stop: breakpoint at " + lineAtPC(m) + "\n";
    case StopKind::Until:
      return "stop: reached " + lineAtPC(m) + "\n";
    case StopKind::Steps:
      return format("stop: %llu step%s done at ", static_cast<unsigned long long>(e.steps), e.steps == 1 ? "" : "s") +
             lineAtPC(m) + "\n";
    case StopKind::Watch: {
      int length = 0;
      return "stop: watch " + e.watch->name + " changed from " + watchValue(*e.watch, e.before) + " to " +
             watchValue(*e.watch, e.watch->seen) + " by " + monitorLine(m, e.by, length) + "\n      now at " +
             lineAtPC(m) + "\n";
    }
    case StopKind::Monitor:
      break;
  }
  return "stop: stopped by the monitor at " + lineAtPC(m) + "\n";
}
