// The main window: the menu bar, the OpenGL area and the routing of FLTK's
// key and menu events to the window procedure.
#include "main_window.h"

#include <FL/Fl.H>
#include <FL/gl.h>

#include "dialogs.h"
#include "frontend/front_end.h"
#include "monitor_window.h"

extern const char* const kKeysText;

namespace {


void menuCommand(Fl_Widget* w, void* id) {
  auto* window = static_cast<MainWindow*>(w->window());
  Machine* m = static_cast<Machine*>(window->user_data());
  onMenu(*m, static_cast<int>(reinterpret_cast<long>(id)));
}

void helpKeys(Fl_Widget*, void*) { showTextWindow("Keys", kKeysText); }

void debugMonitor(Fl_Widget* w, void*) { static_cast<MainWindow*>(w->window())->openMonitor(); }

void* idOf(int id) { return reinterpret_cast<void*>(static_cast<long>(id)); }

}  // namespace

GlView::GlView(Machine& m, int x, int y, int w, int h) : Fl_Gl_Window(x, y, w, h), m_(m) {
  mode(FL_RGB | FL_DOUBLE);
}

bool GlView::prepare() {
  if (!shown()) return false;
  make_current();
  if (!valid()) {
    GlRenderer::resizeView(w(), h());
    valid(1);
  }
  return true;
}

// A frame counts (clock, FPS, blink) whenever it is computed; it goes to GL
// only when it differs from the one on screen.
void GlView::drawFrameNow() {
  blanked_ = false;
  if (!shown()) return;
  computeFrame(m_, frame_);
  ++stats.framesComputed;
  if (onScreenValid_ && frame_ == onScreen_) return;
  if (!prepare()) return;
  const double cpu = processCpuSeconds();
  subBuffer_.init(this);
  std::optional<Area> changed;
  if (onScreenValid_ && backHoldsScreen_ && subBuffer_.available()) changed = changedArea(onScreen_, frame_);
  if (changed)
    presentPart(pixelsOf(*changed, w(), h(), 2));
  else
    presentWhole();
  submitted(cpu);
}

void GlView::presentWhole() {
  renderer.render(frame_);
  if (subBuffer_.available()) {
    subBuffer_.copy(this, {0, 0, w(), h()});
    backHoldsScreen_ = true;
  } else {
    swap_buffers();
    backHoldsScreen_ = false;
  }
}

void GlView::presentPart(const PixelRect& r) {
  glEnable(GL_SCISSOR_TEST);
  glScissor(r.x, r.y, r.width, r.height);
  renderer.render(frame_);
  glDisable(GL_SCISSOR_TEST);
  subBuffer_.copy(this, r);
}

void GlView::submitted(double cpuBefore) {
  if (stats.framesSubmitted++ == 0) {
    // The first frame is on the screen once the server has it.
    glFinish();
    stats.firstFrameSeconds = secondsSinceExec();
  }
  stats.addFrame(frame_.view, processCpuSeconds() - cpuBefore);
  onScreen_ = frame_;
  onScreenValid_ = true;
}

void GlView::clearNow() {
  blanked_ = true;
  if (!prepare()) return;
  GlRenderer::clear();
  swap_buffers();
  onScreenValid_ = false;
  backHoldsScreen_ = false;
}

// Called by the toolkit when the window needs painting (exposed, resized);
// the toolkit presents the buffer afterwards.
void GlView::draw() {
  // The toolkit swaps the buffers after this.
  backHoldsScreen_ = false;
  if (!valid()) {
    GlRenderer::resizeView(w(), h());
    pictureLost(m_);
  }
  if (blanked_) {
    GlRenderer::clear();
    onScreenValid_ = false;
    return;
  }
  computeFrame(m_, frame_);
  ++stats.framesComputed;
  renderer.render(frame_);
  if (renderer.ready()) ++stats.framesSubmitted;
  onScreen_ = frame_;
  onScreenValid_ = renderer.ready();
}

void GlView::resize(int x, int y, int w, int h) {
  Fl_Gl_Window::resize(x, y, w, h);
  onScreenValid_ = false;
  pictureLost(m_);
}

int GlView::handle(int event) {
  switch (event) {
    case FL_FOCUS:
    case FL_UNFOCUS:
      return 1;
    case FL_PUSH:
      take_focus();
      return 1;
    case FL_KEYDOWN: {
      const int vk = virtualKeyOfKeysym(Fl::event_key());
      if (vk) {
        keyDown_[vk] = true;
        onKeyDown(m_, vk);
      }
      return 1;
    }
    case FL_KEYUP: {
      // A release whose press went to a box (Esc or Enter answering it) is
      // not a key of the machine.
      const int vk = virtualKeyOfKeysym(Fl::event_key());
      if (vk && keyDown_[vk]) {
        keyDown_[vk] = false;
        onKeyUp(m_, vk);
      }
      return 1;
    }
    default:
      return Fl_Gl_Window::handle(event);
  }
}

MainWindow::MainWindow(Machine& m, FltkHost& host, const char* title, int width, int height)
    : Fl_Double_Window(50, 50, width, height), m_(m), host_(host) {
  copy_label(title);
  // The window class names the program, so that desktops match the window
  // to its menu entry (StartupWMClass of d328.desktop) and its icon.
  xclass("d328");
  user_data(&m);
  menu_ = new Fl_Menu_Bar(0, 0, width, kMenuHeight);
  menu_->add("&File/Open txt-file as &Tape", 0, menuCommand, idOf(MENU_OPEN_TAPE));
  menu_->add("&File/&Close txt-file as Tape", 0, menuCommand, idOf(MENU_CLOSE_TAPE), FL_MENU_INACTIVE | FL_MENU_DIVIDER);
  menu_->add("&File/&Save state...", 0, menuCommand, idOf(MENU_SAVE_STATE));
  menu_->add("&File/&Load state...", 0, menuCommand, idOf(MENU_LOAD_STATE), FL_MENU_DIVIDER);
  menu_->add("&File/&Exit", 0, menuCommand, idOf(MENU_EXIT));
  menu_->add("&View/&Display", 0, menuCommand, idOf(MENU_DISPLAY), FL_MENU_TOGGLE | FL_MENU_VALUE);
  menu_->add("&View/&Machine", 0, menuCommand, idOf(MENU_MACHINE), FL_MENU_TOGGLE);
  menu_->add("&Debug/&Monitor", 0, debugMonitor, nullptr);
  menu_->add("&Help/&Keys", 0, helpKeys, nullptr);
  // The menu takes its height from the client area, which keeps 840 x 620.
  view_ = new GlView(m, 0, kMenuHeight, width, height - kMenuHeight);
  resizable(view_);
  end();
  // Closing the window is the orderly close; Esc belongs to the machine.
  callback([](Fl_Widget* w, void*) {
    if (Fl::event() == FL_SHORTCUT && Fl::event_key() == FL_Escape) return;
    onClose(*static_cast<Machine*>(static_cast<MainWindow*>(w)->user_data()));
  });
}

int MainWindow::handle(int event) {
  if (event == FL_HIDE) setWindowShown(m_, false);
  if (event == FL_SHOW) setWindowShown(m_, true);
  return Fl_Double_Window::handle(event);
}

Fl_Menu_Item* MainWindow::item(int id) {
  const Fl_Menu_Item* items = menu_->menu();
  for (int i = 0; i < menu_->size(); ++i)
    if (items[i].label() && items[i].callback() == menuCommand && items[i].user_data() == idOf(id))
      return const_cast<Fl_Menu_Item*>(&items[i]);
  return nullptr;
}

MainWindow::~MainWindow() = default;

void MainWindow::openMonitor() {
  if (!monitor_) monitor_ = std::make_unique<MonitorWindow>(m_, host_);
  monitor_->refresh();
  monitor_->show();
}

void MainWindow::afterPass() {
  if (monitor_) monitor_->poll();
}
