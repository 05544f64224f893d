#pragma once
// Debug > Monitor: a second window over the machine. Registers, the
// disassembly around PC (a click on a line sets or removes its breakpoint),
// a memory view, the buttons Step, Next, Finish, Back, Go and Stop, and the
// monitor's command line with its output. What the views show and what a click does is the
// MonitorSession's; this window only lays it out.
#include <memory>
#include <string>

// The machine's headers before the toolkit's, whose X11 headers define None.
#include "frontend/front_end.h"

#include <FL/Fl_Browser.H>
#include <FL/Fl_Double_Window.H>
#include <FL/Fl_Input.H>
#include <FL/Fl_Text_Buffer.H>
#include <FL/Fl_Text_Display.H>

class FltkHost;

// The disassembly lines: a click picks a line (the callback gets its
// number); the selection itself marks the line at PC and only moves with it.
class DisassemblyBrowser : public Fl_Browser {
 public:
  DisassemblyBrowser(int x, int y, int w, int h);
  int handle(int event) override;
  int clickedLine = 0;
};

class MonitorWindow : public Fl_Double_Window {
 public:
  MonitorWindow(Machine& m, FltkHost& host);
  ~MonitorWindow() override;
  // After every pass of the run loop: the views are drawn again when the
  // machine stopped or started (a few comparisons otherwise).
  void poll();
  // Draws every view from the session.
  void refresh();

 private:
  LoopMonitorShell shell_;
  MonitorSession session_;
  DisassemblyBrowser* disassembly_;
  Fl_Text_Buffer registersText_, memoryText_, outputText_;
  Fl_Text_Display *registers_, *memory_, *output_;
  Fl_Input *memoryFrom_, *command_;
  std::string title_;

  static void onLine(Fl_Widget* w, void* self);
  static void onCommand(Fl_Widget* w, void* self);
  static void onButton(Fl_Widget* w, void* self);
};
