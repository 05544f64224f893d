#pragma once
// The bridge between this shell and the page's script, the one place where
// the two meet: the calls the page's script makes (the exports, on the
// page's main thread) and the calls this shell makes into the page's script
// (Module.d328Page, run on the page's main thread, in order).
#include <string>
#include <vector>

// The machine's thread: the page mounts the files, decodes the pictures of
// these names and makes the WebGL context; it replies whether it draws.
void pageStart(const std::vector<std::string>& pictureNames);
// The machine runs (or could not start: no picture).
void pageMachineReady(bool ok);
// The machine was switched off.
void pageMachineClosed();
// The runner's --report text the page asked for.
void pageReportReady(const std::string& text);
// The machine has settled up to the page's settle request n.
void pageSettledUpTo(int n);
// The Debug panel's views, with the answer of the page's request id (0: none).
struct MonitorViews {
  std::string answer, status, registers, disassembly, memory, output;
};
void pageMonitorViews(int id, const MonitorViews& views);
// The dialogs; the machine's thread then waits for the page's reply.
void pageMessageBox(const std::string& text, const std::string& caption, int buttons, int icon);
void pageNumberDialog(const std::string& title, const std::string& label, const std::string& note);
void pageChooseFile(bool save, const std::string& filterText, const std::string& pattern, const std::string& proposed);
// The window's title and its menu marks (-1: that part stays).
void pageTitle(const std::string& title);
void pageMenuItem(int id, int checked, int enabled);
// Any thread: the page draws the frame handed over last in its next turn.
void askPageToDraw();
// The page's main thread: patch `index` over the WebGL canvas at canvas
// pixels (x, y) from its top left, width x height, drawn from `count` quads
// of 13 numbers each (page_frames.cpp); or hidden.
void pageShowPatch(int index, int x, int y, int width, int height, const float* quads, int count);
void pageHidePatch(int index);
// The screen's density, read on the page's main thread.
double pageDevicePixelRatio();
// The machine's thread: the view it shows, for the page's taps (any thread).
void noteShownView(int view);
// The machine's thread: the terminal's and the printer's switches, for the
// page's Run (d328_switches, any thread).
void noteSwitches(bool terminalOnLine, bool printerOn);
