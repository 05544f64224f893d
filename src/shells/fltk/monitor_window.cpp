// The monitor's window: FLTK widgets over a MonitorSession.
#include "monitor_window.h"

#include "fltk_host.h"

#include <FL/Fl.H>
#include <FL/Fl_Box.H>
#include <FL/Fl_Button.H>

#include <algorithm>
#include <cstdlib>

namespace {

constexpr int kWidth = 940, kHeight = 700;
constexpr int kLineHeight = 17;  // the disassembly's rows, Courier 13
constexpr int kMemoryRows = 8;

void monospace(Fl_Text_Display* d, Fl_Text_Buffer* b) {
  d->buffer(b);
  d->textfont(FL_COURIER);
  d->textsize(12);
}

}  // namespace

// Hold type keeps one line selected, which refresh() uses to mark PC. There are no scrollbars
// because the constructor of MonitorWindow sizes the list to the session's row count.
DisassemblyBrowser::DisassemblyBrowser(int x, int y, int w, int h) : Fl_Browser(x, y, w, h) {
  type(FL_HOLD_BROWSER);
  textfont(FL_COURIER);
  textsize(13);
  has_scrollbar(0);
}

// A press is consumed here and never reaches Fl_Browser, which would otherwise move the selection
// to the clicked line. Line numbers start at 1; a press below the last row gives 0 and runs no
// callback.
int DisassemblyBrowser::handle(int event) {
  if (event == FL_PUSH) {
    void* item = find_item(Fl::event_y());
    clickedLine = item ? lineno(item) : 0;
    if (clickedLine > 0) do_callback();
    return 1;
  }
  // The selection is the line at PC: dragging or releasing does not move it.
  if (event == FL_DRAG || event == FL_RELEASE) return 1;
  return Fl_Browser::handle(event);
}

// The lambdas hold host by reference, so host must outlive this window. session_ is built on
// shell_, so shell_ has to stay declared before it.
MonitorWindow::MonitorWindow(Machine& m, FltkHost& host)
    : Fl_Double_Window(kWidth, kHeight, "Monitor"),
      shell_(m, host.pressed, [&host](const std::string& path) { host.answerNextChooser(path); },
             [&host](uint64_t ms) { host.advanceClock(ms); }),
      session_(m, shell_) {
  const int rowsHeight = MonitorSession::kRows * kLineHeight + 4;
  disassembly_ = new DisassemblyBrowser(10, 10, 340, rowsHeight);
  disassembly_->callback(onLine, this);
  const int buttonsY = 20 + rowsHeight;
  const char* const labels[] = {"Step", "Next", "Finish", "Back", "Go", "Stop"};
  // Six buttons at a pitch of 57 start at x = 10 to 295; the last ends at 350, level with the
  // disassembly's right edge.
  for (int k = 0; k < 6; ++k) {
    auto* b = new Fl_Button(10 + 57 * k, buttonsY, 55, 26, labels[k]);
    b->callback(onButton, this);
  }
  registers_ = new Fl_Text_Display(360, 10, 570, 250);
  monospace(registers_, &registersText_);
  new Fl_Box(360, 268, 100, 24, "Memory from");
  memoryFrom_ = new Fl_Input(470, 268, 80, 24);
  memoryFrom_->value("00000");
  // Every edit redraws the memory view, and Enter does so even when the text is unchanged.
  memoryFrom_->when(FL_WHEN_ENTER_KEY_ALWAYS | FL_WHEN_CHANGED);
  memoryFrom_->callback([](Fl_Widget*, void* self) { static_cast<MonitorWindow*>(self)->refresh(); }, this);
  memory_ = new Fl_Text_Display(360, 298, 570, kMemoryRows * 16 + 24);
  monospace(memory_, &memoryText_);
  // The output starts below the taller column. The memory view ends at 298 + 8 * 16 + 24 = 450, so
  // outputY is at least 460.
  const int outputY = std::max(buttonsY + 36, memory_->y() + memory_->h() + 10);
  output_ = new Fl_Text_Display(10, outputY, kWidth - 20, kHeight - outputY - 44);
  monospace(output_, &outputText_);
  command_ = new Fl_Input(10, kHeight - 34, kWidth - 20, 26);
  command_->textfont(FL_COURIER);
  command_->when(FL_WHEN_ENTER_KEY_ALWAYS);
  command_->callback(onCommand, this);
  end();
  // Closing only hides the window: the breakpoints and the output stay.
  callback([](Fl_Widget* w, void*) { w->hide(); });
  // Needs all the widgets above, since it fills each view.
  refresh();
}

// The displays use the buffers, which are members: the widgets go first.
MonitorWindow::~MonitorWindow() { clear(); }

void MonitorWindow::poll() {
  if (session_.poll()) refresh();
}

void MonitorWindow::refresh() {
  title_ = "Monitor - " + session_.status();
  copy_label(title_.c_str());
  disassembly_->clear();
  int pcLine = 0;
  for (const DisassemblyRow& row : session_.disassembly()) {
    disassembly_->add(row.text.c_str());
    // After add(), size() is the new row's own number, counted from 1, so 0 can stand for no row
    // at PC.
    if (row.atPC) pcLine = disassembly_->size();
  }
  if (pcLine) disassembly_->select(pcLine);
  registersText_.text(session_.registers().c_str());
  // atoi reads decimal digits and gives 0 for an empty field.
  memoryText_.text(session_.memory(std::atoi(memoryFrom_->value()), kMemoryRows).c_str());
  // The text is replaced only when its length differs, so a refresh without new output leaves the
  // user's scroll position alone.
  if (outputText_.length() != static_cast<int>(session_.output().size())) {
    outputText_.text(session_.output().c_str());
    output_->insert_position(outputText_.length());
    output_->show_insert_position();
  }
}

void MonitorWindow::onLine(Fl_Widget* w, void* self) {
  auto* window = static_cast<MonitorWindow*>(self);
  window->session_.clickRow(static_cast<DisassemblyBrowser*>(w)->clickedLine - 1);
  window->refresh();
}

void MonitorWindow::onCommand(Fl_Widget* w, void* self) {
  auto* window = static_cast<MonitorWindow*>(self);
  auto* input = static_cast<Fl_Input*>(w);
  // Copied before the field is cleared, because value() points into the widget's own buffer.
  const std::string line = input->value();
  input->value("");
  window->session_.command(line);
  window->session_.poll();
  window->refresh();
}

// Buttons are told apart by label, so these strings must match the constructor's labels exactly.
void MonitorWindow::onButton(Fl_Widget* w, void* self) {
  auto* window = static_cast<MonitorWindow*>(self);
  const std::string label = w->label();
  if (label == "Step") window->session_.step();
  if (label == "Next") window->session_.next();
  if (label == "Finish") window->session_.finish();
  if (label == "Back") window->session_.back();
  if (label == "Go") window->session_.go();
  if (label == "Stop") window->session_.stop();
  window->session_.poll();
  window->refresh();
}
