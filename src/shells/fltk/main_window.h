#pragma once
// The one top-level window: a menu bar over an OpenGL area whose logical
// 840 x 620 space stretches with the window.
#include <FL/Fl_Double_Window.H>
#include <FL/Fl_Gl_Window.H>
#include <FL/Fl_Menu_Bar.H>

#include <memory>

#include "gl_renderer.h"
#include "sub_buffer_copy.h"
#include "frontend/front_end.h"
#include "window_stats.h"

// The menu bar's height in pixels, at any scale of the window.
constexpr int kMenuHeight = 25;

class GlView : public Fl_Gl_Window {
 public:
  GlView(Machine& m, int x, int y, int w, int h);
  int handle(int event) override;
  void draw() override;
  void resize(int x, int y, int w, int h) override;
  // Makes the context current and keeps the projection in step with the size.
  bool prepare();
  // Computes the frame and presents it, unless it equals the frame on screen.
  void drawFrameNow();
  void clearNow();
  GlRenderer renderer;
  WindowStats stats;

 private:
  void submitted(double cpuBefore);
  // Draws the whole frame and puts it on the screen.
  void presentWhole();
  // Draws the frame clipped to the rectangle and puts only that on the screen.
  void presentPart(const PixelRect& r);

  Machine& m_;
  Frame frame_;
  // The frame that the front buffer shows; not valid after a blank frame, a
  // resize or before the first frame.
  Frame onScreen_;
  bool onScreenValid_ = false;
  // The back buffer holds onScreen_ (it does after a copy to the screen, not
  // after a swap, which leaves the back buffer undefined).
  bool backHoldsScreen_ = false;
  SubBufferCopy subBuffer_;
  bool keyDown_[256] = {};  // keys whose press this window has seen
  // The machine blanked the picture (a box is about to stand on it): an
  // expose repaints black until the machine draws again.
  bool blanked_ = false;
};

class FltkHost;
class MonitorWindow;

class MainWindow : public Fl_Double_Window {
 public:
  MainWindow(Machine& m, FltkHost& host, const char* title, int width, int height);
  ~MainWindow() override;
  int handle(int event) override;
  Fl_Menu_Item* item(int id);
  GlView* view() { return view_; }
  // Debug > Monitor: opens the monitor's window (made on first use).
  void openMonitor();
  // After every pass of the run loop: the monitor's window, once made, sees
  // whether the machine stopped.
  void afterPass();

 private:
  Machine& m_;
  FltkHost& host_;
  std::unique_ptr<MonitorWindow> monitor_;
  Fl_Menu_Bar* menu_;
  GlView* view_;
};
