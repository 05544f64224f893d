// The monitor's runs: step, next, finish, go, until, the trace and the history.
#include "monitor/monitor.h"

#include "core/machine.h"
#include "monitor/monitor_args.h"

using namespace monitor_args;

std::string Monitor::trace(const Args& args) {
  if (args.size() != 1 || (args[0] != "on" && args[0] != "off")) return error("trace needs on or off");
  trace_ = args[0] == "on";
  return "trace " + args[0] + "\n";
}

std::string Monitor::step(const Args& args) {
  uint64_t count = 1;
  if (args.size() > 1 || (args.size() == 1 && !readCount(args[0], 1000000000000ULL, count)))
    return error("step needs [N], N >= 1");
  return run(count, -1);
}

std::string Monitor::go(const Args& args) {
  int a = 0;
  std::string why;
  if (args.size() > 1) return error("go needs [ADDR]");
  if (args.size() == 1) {
    if (!address(args[0], a, why)) return error(why);
    // PC moves only once the address has been read, so a wrong one leaves it alone.
    m_.PC = a;
  }
  return run(0, -1);
}

std::string Monitor::next(const Args& args) {
  if (!args.empty()) return error("next takes no argument");
  int length = 0;
  if (!isCallAt(m_, m_.PC, length)) return run(1, -1);
  // The call runs to its return: the instruction after it, the stack back where it was.
  finishing_ = false;
  // A call of length 4 at 100 waits for address 104, wrapping to 0 past 32767. The stack pointer
  // is taken before the call runs; with it a deeper pass through 104 is told from the return.
  return run(0, -1, DebugStops::Return{(m_.PC + length) & 32767, stackPointer(m_)});
}

std::string Monitor::finish(const Args& args) {
  if (!args.empty()) return error("finish takes no argument");
  // The current subroutine has returned when its entry is off the stack.
  finishing_ = true;
  // The -1 gives no return address, leaving the decision to the stack: with the pointer at 500 the
  // mark is 501.
  return run(0, -1, DebugStops::Return{-1, stackPointer(m_) + 1});
}

std::string Monitor::until(const Args& args) {
  int a = 0;
  std::string why;
  if (args.size() != 1) return error("until needs ADDR");
  if (!address(args[0], a, why)) return error(why);
  // runUnderMonitor compares PC with its until address only after an instruction is done, so until
  // at the present PC does not stop at once.
  return run(0, a);
}

std::string Monitor::history(const Args& args) {
  uint64_t n = 20;
  if (args.size() == 1 && (args[0] == "on" || args[0] == "off")) {
    history_.on = args[0] == "on";
    hooks_.update();
    return format("history %s (the last %zu addresses are kept)\n", args[0].c_str(), History::kKept);
  }
  if (args.size() > 1 || (args.size() == 1 && !readCount(args[0], History::kKept, n)))
    return error(format("history needs on, off or [N], N 1..%zu", History::kKept));
  // What counts is whether anything is recorded, not whether history is on, so the off text
  // appears only with an empty record.
  if (history_.recorded() == 0)
    return history_.on ? "no instruction executed since history on\n"
                         : "history is off: history on records the executed addresses\n";
  std::string out;
  for (int a : history_.last(n)) out += line(a) + "\n";
  return out;
}
