// The Debug panel's monitor on the machine's thread: one MonitorSession,
// made on the first request, as the window makes its monitor's window.
#include "page_monitor.h"

#include <memory>
#include <vector>

#include "frontend/front_end.h"
#include "page_bridge.h"
#include "web_host.h"

namespace {

constexpr int kMemoryRows = 8;

struct PageMonitor {
  LoopMonitorShell shell;
  MonitorSession session;
  int memoryFrom = 0;
  PageMonitor(Machine& m, WebHost& host)
      : shell(m, host, [&host](const std::string& path) { host.answerNextChooser(path); },
              [&host](uint64_t ms) { host.advanceClock(ms); }),
        session(m, shell) {}
};

std::unique_ptr<PageMonitor> monitor;
std::vector<MonitorRequest> waiting;

// The answer of the command that made the output grow from `before`: what
// follows its echoed line.
std::string answerSince(const std::string& output, size_t before) {
  const size_t echoEnd = output.find('\n', before);
  return echoEnd == std::string::npos ? "" : output.substr(echoEnd + 1);
}

// The views to the page, with the answer of request `id` (0: no request).
void sendViews(int id, const std::string& answer) {
  MonitorSession& s = monitor->session;
  std::string rows;
  for (const DisassemblyRow& r : s.disassembly()) rows += r.text + "\n";
  pageMonitorViews(id, {answer, s.status(), s.registers(), rows, s.memory(monitor->memoryFrom, kMemoryRows), s.output()});
}

}  // namespace

void takeMonitorRequest(const MonitorRequest& r) { waiting.push_back(r); }

bool servePageMonitor(Machine& m, WebHost& host) {
  if (waiting.empty()) return false;
  if (!monitor) monitor = std::make_unique<PageMonitor>(m, host);
  std::vector<MonitorRequest> requests;
  requests.swap(waiting);
  for (const MonitorRequest& r : requests) {
    MonitorSession& s = monitor->session;
    monitor->memoryFrom = r.memoryFrom;
    const size_t before = s.output().size();
    switch (r.kind) {
      case MonitorRequest::Kind::Line: s.command(r.line); break;
      case MonitorRequest::Kind::Stop: s.stop(); break;
      case MonitorRequest::Kind::ClickRow: s.clickRow(r.row); break;
      case MonitorRequest::Kind::Views: break;
    }
    s.poll();
    sendViews(r.id, r.kind == MonitorRequest::Kind::Line ? answerSince(s.output(), before) : "");
  }
  return true;
}

void pollPageMonitor() {
  if (monitor && monitor->session.poll()) sendViews(0, "");
}
