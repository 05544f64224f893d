// The texts of the stop rule's stops, and the lines of instructions.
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
      // k moves by two per cell, so the gaps fall before cells 1, 13 and 14: sign, 12 mantissa
      // digits, exponent sign, exponent.
      if (k == 2 || k == 26 || k == 28) out += ' ';
      out += static_cast<char>(t < 10 ? '0' + t : 'A' + t - 10);
    }
    return out;
  }
  for (size_t k = 0; k < v.size(); k += 2) out += format(k == 0 ? "%02d%02d" : " %02d%02d", v[k], v[k + 1]);
  return out;
}

// What changed: a range names its first changed cell, old and new, and how
// many changed; a cell or a register shows its whole value.
std::string watchChange(const Watch& w, const std::vector<uint8_t>& before) {
  const std::vector<uint8_t>& now = w.seen;
  if (w.plane != 0 || w.last == w.first || before.size() != now.size())
    return " changed from " + watchValue(w, before) + " to " + watchValue(w, now);
  int changed = 0, first = -1;
  for (size_t k = 0; k < now.size(); k += 2)
    if (now[k] != before[k] || now[k + 1] != before[k + 1]) {
      ++changed;
      if (first < 0) first = static_cast<int>(k);
    }
  if (first < 0) return " changed";
  std::string out = format(": %05d changed from %02d%02d to %02d%02d", w.first + first / 2, before[first],
                           before[first + 1], now[first], now[first + 1]);
  if (changed > 1) out += format(" (%d cells changed)", changed);
  return out;
}

}  // namespace

std::string monitorLine(const Machine& m, int a, int& length, const LabelTable* labels) {
  a &= 32767;
  const int B1 = m.memB[a], A1 = m.memA[a];
  const int next = (a + 1) & 32767;
  const int B2 = m.memB[next], A2 = m.memA[next];
  length = isTwoByte(B1) ? 2 : 1;
  std::string codes = length == 2 ? format("%02d%02d %02d%02d", B1, A1, B2, A2) : format("%02d%02d     ", B1, A1);
  std::string text = mnemonicText(a, B1 & 15, A1 & 15, B2 & 15, A2 & 15);
  while (!text.empty() && text.back() == ' ') text.pop_back();
  const std::string label = labels ? labels->nameOf(a) : "";
  return format("%05d%s  %s  %s", a, label.empty() ? "" : (" <" + label + ">").c_str(), codes.c_str(), text.c_str());
}

std::string lineAtPC(const Machine& m, const LabelTable* labels) {
  int length = 0;
  return monitorLine(m, m.PC, length, labels);
}

std::string describeStop(const Machine& m, const StopEvent& e) { return describeStopWith(m, e, nullptr, false); }

std::string describeStopWith(const Machine& m, const StopEvent& e, const LabelTable* labels, bool finishing) {
  const std::string here = lineAtPC(m, labels);
  switch (e.kind) {
    case StopKind::Breakpoint:
      return "stop: breakpoint at " + here + "\n";
    case StopKind::Until:
      return "stop: reached " + here + "\n";
    case StopKind::Return:
      return std::string(finishing ? "stop: returned to " : "stop: stepped over to ") + here + "\n";
    case StopKind::Steps:
      return format("stop: %llu step%s done at ", static_cast<unsigned long long>(e.steps), e.steps == 1 ? "" : "s") +
             here + "\n";
    case StopKind::Watch: {
      int length = 0;
      return "stop: watch " + e.watch->name + watchChange(*e.watch, e.before) + " by " +
             monitorLine(m, e.by, length, labels) + "\n      now at " + here + "\n";
    }
    case StopKind::Monitor:
      break;
  }
  return "stop: stopped by the monitor at " + here + "\n";
}

bool isCallAt(const Machine& m, int a, int& length) {
  a &= 32767;
  const int B1 = m.memB[a] & 15, A1 = m.memA[a] & 15, B2 = m.memB[(a + 1) & 32767] & 15;
  length = isTwoByte(B1) ? 2 : 1;
  return B1 <= 3 || (B1 == 12 && A1 == 5) || (B1 == 10 && (A1 == 13 || A1 == 14)) ||
         (B1 == 4 && A1 == 13 && B2 == 1);
}
