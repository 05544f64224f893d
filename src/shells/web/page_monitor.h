#pragma once
// The monitor of the page's Debug panel: the window's monitor session over
// the page's machine. Its requests come through the page's input queue and
// run on the machine's thread between batches; every answer and every change
// of the views (a stop, the machine started or stopped) goes to the page
// (Module.d328Page.monitorViews) with the session's texts.
#include <string>

#include "page_protocol.h"

struct Machine;
class WebHost;

// What the page asks of the monitor.
struct MonitorRequest {
  using Kind = MonitorRequestKind;
  Kind kind = Kind::Views;
  int id = 0;          // the page's number of the request (its answer names it)
  int row = 0;         // ClickRow: the disassembly row
  int memoryFrom = 0;  // the memory view's first cell
  std::string line;    // Line: the command line
};

// Keeps a request delivered from the queue until the loop serves it (a
// request delivered inside a long tape operation waits until it ends).
void takeMonitorRequest(const MonitorRequest& r);
// Runs the requests taken so far, each answered with the views; false when
// none waited. The machine's loop, between batches.
bool servePageMonitor(Machine& m, WebHost& host);
// After every pass of the loop: the views go to the page when they changed.
void pollPageMonitor();
