// The window's monitor without widgets: the texts of its views and what its
// buttons and clicks do.
#include "monitor/monitor_session.h"

#include <algorithm>

#include "core/machine.h"
#include "core/text.h"
#include "monitor/debug_stops.h"

namespace {

constexpr const char* kPrompt = "d328> ";

// The first line of a text, without its line feed.
std::string firstLine(const std::string& text) { return text.substr(0, text.find('\n')); }

}  // namespace

MonitorSession::MonitorSession(Machine& m, MonitorShell& shell)
    : m_(m), monitor_(m, shell), wasRunning_(m.machineRunning == 1) {
  stopsSeen_ = monitor_.debugStops().stopCount;
}

void MonitorSession::command(const std::string& line) {
  const std::string answer = monitor_.execute(line);
  output_ += kPrompt + line + "\n" + answer;
  // A stop made by the command itself (steps) ends its answer, after the
  // trace lines.
  const size_t stop = answer.rfind("stop: ");
  if (stop != std::string::npos && (stop == 0 || answer[stop - 1] == '\n')) lastStop_ = firstLine(answer.substr(stop));
  stopsSeen_ = monitor_.debugStops().stopCount;
  wasRunning_ = m_.machineRunning == 1;
  changed_ = true;
}

void MonitorSession::stop() {
  if (m_.machineRunning != 1) return;
  stopForDebugging(m_, monitor_.debugStops(), StopKind::Monitor,
                   describeStopWith(m_, StopEvent(StopKind::Monitor), &monitor_.labels(), false));
}

void MonitorSession::clickRow(int row) {
  if (row < 0 || row >= static_cast<int>(rows_.size())) return;
  const DisassemblyRow& r = rows_[static_cast<size_t>(row)];
  command(format(r.breakpoint ? "nobreak %05d" : "break %05d", r.address));
}

bool MonitorSession::poll() {
  const DebugStops& stops = monitor_.debugStops();
  const bool running = m_.machineRunning == 1;
  if (stops.stopCount != stopsSeen_) {
    stopsSeen_ = stops.stopCount;
    output_ += stops.lastStop;
    lastStop_ = firstLine(stops.lastStop);
    changed_ = true;
  } else if (wasRunning_ && !running) {
    // The program stopped by itself (END, the STOP key, an overflow).
    const std::string why = "stop: the machine stopped at " + lineAtPC(m_, &monitor_.labels());
    output_ += why + "\n";
    lastStop_ = why;
    changed_ = true;
  }
  if (running != wasRunning_) changed_ = true;
  wasRunning_ = running;
  const bool redraw = changed_;
  changed_ = false;
  return redraw;
}

std::string MonitorSession::status() const {
  if (m_.machineRunning == 1) return "running";
  return lastStop_.empty() ? "stopped at " + lineAtPC(m_, &monitor_.labels()) : lastStop_;
}

std::string MonitorSession::registers() { return registersText(m_); }

std::vector<int> MonitorSession::addressesFrom(int first) const {
  std::vector<int> out;
  for (int a = first; a <= 32767 && static_cast<int>(out.size()) < kRows;) {
    out.push_back(a);
    int length = 0;
    monitorLine(m_, a, length, &monitor_.labels());
    a += length;
  }
  return out;
}

const std::vector<DisassemblyRow>& MonitorSession::disassembly() {
  const int pc = m_.PC & 32767;
  std::vector<int> addresses;
  auto showsPC = [&](const std::vector<int>& a) {
    const auto at = std::find(a.begin(), a.end(), pc);
    return at != a.end() && at - a.begin() < kRows - 3;
  };
  if (firstRow_ >= 0) addresses = addressesFrom(firstRow_);
  if (firstRow_ < 0 || !showsPC(addresses)) {
    // A few instructions before PC: the earliest start within eight cells
    // whose instructions lead to PC (the codes alone do not say where an
    // instruction begins), else PC itself.
    for (firstRow_ = std::max(0, pc - 8); firstRow_ < pc; ++firstRow_) {
      addresses = addressesFrom(firstRow_);
      if (std::find(addresses.begin(), addresses.end(), pc) != addresses.end()) break;
    }
    addresses = addressesFrom(firstRow_);
  }
  const DebugStops& stops = monitor_.debugStops();
  rows_.clear();
  for (int a : addresses) {
    int length = 0;
    DisassemblyRow r{a, a == pc, stops.breakAt[a], ""};
    r.text = format("%c%c ", r.breakpoint ? '*' : ' ', r.atPC ? '>' : ' ') +
             monitorLine(m_, a, length, &monitor_.labels());
    rows_.push_back(r);
  }
  return rows_;
}

std::string MonitorSession::memory(int from, int rows) const {
  std::string out;
  for (int row = (std::clamp(from, 0, 32767) / 8) * 8, k = 0; k < rows && row <= 32767; row += 8, ++k) {
    out += format("%05d ", row);
    for (int c = row; c < row + 8; ++c) out += format(" %02d%02d", m_.memB[c], m_.memA[c]);
    out += "\n";
  }
  return out;
}
