// The monitor's run loop: the machine's own step, with the breakpoint table
// and the watches looked at between instructions only when any is set.
#include "monitor/monitor_run.h"

#include "core/machine.h"
#include "core/observer.h"
#include "core/text.h"
#include "disasm/listing_line.h"
#include "instructions/channel_input.h"
#include "instructions/handlers.h"
#include "instructions/opcodes.h"
#include "instructions/run_loop.h"
#include "instructions/run_step_inline.h"

namespace {

int tetradAt(const Machine& m, int cell, bool high) { return high ? m.memB[cell] : m.memA[cell]; }

// The watched tetrads now, two per cell (high, low); a plane keeps only its own.
std::vector<uint8_t> watchedNow(const Machine& m, const Watch& w) {
  std::vector<uint8_t> now;
  for (int c = w.first; c <= w.last; ++c) {
    now.push_back(w.plane == 'A' ? 0 : static_cast<uint8_t>(tetradAt(m, c, true)));
    now.push_back(w.plane == 'B' ? 0 : static_cast<uint8_t>(tetradAt(m, c, false)));
  }
  return now;
}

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

// The instruction, shown to the machine's observer (the --trace file) when
// there is one.
void stepObserved(Machine& m) {
  if (m.observer) {
    m.observer->beforeInstruction(m);
    executeOneInstruction(m);
    m.observer->afterInstruction(m);
    return;
  }
  run_detail::step(m);
}

std::string where(const Machine& m) {
  int length = 0;
  return monitorLine(m, m.PC, length);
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

void rememberWatch(const Machine& m, Watch& w) { w.seen = watchedNow(m, w); }

std::string runUnderMonitor(Machine& m, RunStops& stops, uint64_t steps, int until) {
  std::string out;
  if (m.machineRunning != 1) op::go(m);  // as GO keyed in: the program runs from PC
  const bool checks = stops.breakCount > 0 || !stops.watches.empty() || until >= 0 || stops.trace;
  uint64_t done = 0;
  for (;;) {
    if (m.machineRunning != 1) return out + "stop: the machine stopped at " + where(m) + "\n";
    if (m.quitRequested) return out + "stop: the machine was closed\n";
    if (steps > 0 && done == steps) return out + format("stop: %llu step%s done at ", static_cast<unsigned long long>(done), done == 1 ? "" : "s") + where(m) + "\n";
    if (m.instructionsExecuted >= stops.stepLimit) return out + "stop: the step limit is reached at " + where(m) + "\n";
    if (checks && done > 0) {
      if (m.PC == until) return out + "stop: reached " + where(m) + "\n";
      if (stops.breakAt[m.PC & 32767]) return out + "stop: breakpoint at " + where(m) + "\n";
    }
    // A program that waits for a terminal key would go round its input
    // instruction for ever: the monitor comes back instead.
    if (steps == 0 && done > 0 && m.lastPC == m.PC && waitingForTerminalKey(m))
      return out + "stop: waiting for a key of the terminal at " + where(m) + "\n";
    if (stops.trace) out += "trace: " + where(m) + "\n";
    const int pc = m.PC;
    stepObserved(m);
    ++done;
    for (Watch& w : stops.watches) {
      std::vector<uint8_t> now = watchedNow(m, w);
      if (now == w.seen) continue;
      const std::string before = watchValue(w, w.seen), after = watchValue(w, now);
      w.seen = std::move(now);
      int length = 0;
      return out + "stop: watch " + w.name + " changed from " + before + " to " + after + " by " +
             monitorLine(m, pc, length) + "\n      now at " + where(m) + "\n";
    }
  }
}
