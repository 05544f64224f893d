// The program's modal boxes under FLTK: message boxes with their buttons and
// icons, the number dialog and the file choosers.
#include "dialogs.h"

#include <FL/Fl.H>
#include <FL/Fl_Box.H>
#include <FL/Fl_Button.H>
#include <FL/Fl_Input.H>
#include <FL/Fl_Native_File_Chooser.H>
#include <FL/Fl_Return_Button.H>
#include <FL/Fl_Text_Buffer.H>
#include <FL/Fl_Text_Display.H>
#include <FL/Fl_Window.H>
#include <FL/fl_draw.H>

#include <algorithm>
#include <vector>

#include "frontend/front_end.h"

namespace {

// Labels treat '@' as the start of a symbol; texts show it as it is.
std::string literal(const std::string& s) {
  std::string out;
  for (char c : s) {
    out += c;
    // FLTK draws a doubled '@' as one, so "a@b" goes out as "a@@b" and reads as typed.
    if (c == '@') out += '@';
  }
  return out;
}

// Runs a window modally until it is hidden.
void runModal(Fl_Window& w, Fl_Window* owner) {
  // The box is centred across the owner, with a third of the spare height above it: a box 140 high
  // over an owner 620 high starts 160 down. With no owner shown, FLTK picks the place.
  if (owner && owner->shown())
    w.position(owner->x() + (owner->w() - w.w()) / 2, owner->y() + (owner->h() - w.h()) / 3);
  // Modality has to be set before show() to apply to the window being opened.
  w.set_modal();
  w.show();
  while (w.shown()) Fl::wait();
}

// Ties a button's answer to its box. The buttons keep pointers to these, so they must outlive the
// modal loop.
struct Choice {
  Answer answer;
  Fl_Window* window;
};

// Overwrites the closing answer held in the window's user_data; hiding the window then ends the
// loop in runModal.
void choose(Fl_Widget*, void* data) {
  auto* c = static_cast<Choice*>(data);
  c->window->user_data(reinterpret_cast<void*>(static_cast<long>(c->answer)));
  c->window->hide();
}

// A null label also tells showMessageBox to leave out the icon and its margin.
const char* iconLabel(Icon icon) {
  switch (icon) {
    case Icon::Exclamation: return "!";
    case Icon::Information: return "i";
    case Icon::Question: return "?";
    default: return nullptr;
  }
}

Fl_Color iconColour(Icon icon) {
  switch (icon) {
    case Icon::Exclamation: return fl_rgb_color(230, 170, 30);
    case Icon::Information: return fl_rgb_color(40, 110, 210);
    default: return fl_rgb_color(40, 110, 210);
  }
}

}  // namespace

// The text is measured first because the window's size and the button row depend on it. The answer
// travels through the window's user_data and is read after the modal loop.
Answer showMessageBox(Fl_Window* owner, const std::string& text, const std::string& caption, Buttons buttons,
                      Icon icon) {
  const std::string body = literal(text);
  // fl_measure works with the current font, so this must match the font and size of the text label
  // below.
  fl_font(FL_HELVETICA, 14);
  // tw goes in as the wrapping width and comes back as the width really used.
  int tw = 560, th = 0;
  fl_measure(body.c_str(), tw, th, 0);
  tw = std::clamp(tw, 200, 560);
  th = std::max(th, 40);
  const bool withIcon = iconLabel(icon) != nullptr;
  const int left = withIcon ? 70 : 20;
  // A text 100 wide with an icon is widened to 200, giving 70 + 200 + 20 = 290, which the minimum
  // raises to 320.
  const int width = std::max(left + tw + 20, 320), height = th + 80;

  Fl_Window w(width, height);
  w.copy_label(caption.c_str());
  if (withIcon) {
    // Widgets made before w.end() become children of w and are deleted with it.
    auto* ib = new Fl_Box(14, 14, 42, 42, iconLabel(icon));
    ib->box(FL_OVAL_BOX);
    ib->color(iconColour(icon));
    ib->labelcolor(FL_WHITE);
    ib->labelfont(FL_TIMES_BOLD);
    ib->labelsize(30);
  }
  auto* tb = new Fl_Box(left, 14, tw, th);
  tb->copy_label(body.c_str());
  tb->labelsize(14);
  tb->align(FL_ALIGN_LEFT | FL_ALIGN_INSIDE | FL_ALIGN_WRAP | FL_ALIGN_TOP);

  // Order matters: the first answer gets the Return button, the last is the one for closing the
  // box.
  std::vector<Answer> answers;
  if (buttons == Buttons::Ok) answers = {Answer::Ok};
  if (buttons == Buttons::YesNo) answers = {Answer::Yes, Answer::No};
  if (buttons == Buttons::YesNoCancel) answers = {Answer::Yes, Answer::No, Answer::Cancel};
  // Indexed by the numeric value of Answer, so the names must follow that enum's order.
  static const char* const kNames[] = {"OK", "&Yes", "&No", "Cancel"};
  std::vector<Choice> choices;
  // Without the reserve, a growing vector would move its elements and leave earlier buttons with
  // dangling pointers.
  choices.reserve(answers.size());
  const int bw = 90, gap = 10;
  // Three buttons in a box 320 wide take 290, so the row starts at 15.
  int bx = (width - int(answers.size()) * bw - (int(answers.size()) - 1) * gap) / 2;
  for (size_t i = 0; i < answers.size(); ++i) {
    choices.push_back({answers[i], &w});
    Fl_Button* b = i == 0 ? new Fl_Return_Button(bx, height - 44, bw, 28, kNames[int(answers[i])])
                          : new Fl_Button(bx, height - 44, bw, 28, kNames[int(answers[i])]);
    b->callback(choose, &choices.back());
    bx += bw + gap;
  }
  w.end();
  // Closing the box (or Esc) answers Cancel, No or OK, as the last button says.
  Answer closing = answers.back();
  w.user_data(reinterpret_cast<void*>(static_cast<long>(closing)));
  // No data argument is given, so the answer stored in user_data stays.
  w.callback([](Fl_Widget* win, void*) { win->hide(); });
  runModal(w, owner);
  return static_cast<Answer>(reinterpret_cast<long>(w.user_data()));
}

std::optional<unsigned> showNumberDialog(Fl_Window* owner, const NumberDialog& d) {
  Fl_Window w(360, 150);
  w.copy_label(d.title.c_str());
  auto* label = new Fl_Box(20, 14, 320, 22);
  label->copy_label(d.label.c_str());
  label->align(FL_ALIGN_LEFT | FL_ALIGN_INSIDE);
  auto* input = new Fl_Input(20, 38, 320, 26);
  auto* note = new Fl_Box(20, 66, 320, 22);
  note->copy_label(d.note.c_str());
  note->align(FL_ALIGN_LEFT | FL_ALIGN_INSIDE);
  note->labelsize(12);
  // Only the OK button sets this, so Cancel, Esc and closing the window all return no value.
  bool ok = false;
  auto* okButton = new Fl_Return_Button(150, 106, 90, 28, "OK");
  auto* cancel = new Fl_Button(250, 106, 90, 28, "Cancel");
  okButton->callback(
      [](Fl_Widget* b, void* flag) {
        *static_cast<bool*>(flag) = true;
        b->window()->hide();
      },
      &ok);
  cancel->callback([](Fl_Widget* b, void*) { b->window()->hide(); });
  w.end();
  input->take_focus();
  runModal(w, owner);
  if (!ok) return std::nullopt;
  return readNumberField(input->value() ? input->value() : "");
}

std::optional<std::string> showFileChooser(bool save, const std::string& filterText, const std::string& pattern,
                                           const std::string& proposedName) {
  Fl_Native_File_Chooser chooser;
  chooser.type(save ? Fl_Native_File_Chooser::BROWSE_SAVE_FILE : Fl_Native_File_Chooser::BROWSE_FILE);
  // FLTK expects the description and the pattern separated by a tab.
  const std::string filter = filterText + "\t" + pattern;
  chooser.filter(filter.c_str());
  if (save) {
    chooser.preset_file(proposedName.c_str());
    chooser.options(Fl_Native_File_Chooser::SAVEAS_CONFIRM);
  }
  // show() gives 0 for a choice, 1 for cancel and -1 for an error; callers see the last two alike.
  if (chooser.show() != 0 || !chooser.filename() || !*chooser.filename()) return std::nullopt;
  std::string path = chooser.filename();
  // Paths longer than the 260 characters the callers keep are refused.
  if (path.size() > 260) return std::nullopt;
  return path;
}

void showTextWindow(const char* title, const char* text) {
  // Built on the first call and kept; later calls show the same window again and ignore their
  // arguments. FLTK keeps the title's pointer, so that string must outlive the window.
  static Fl_Window* window = nullptr;
  static Fl_Text_Buffer* buffer = nullptr;
  if (!window) {
    window = new Fl_Window(700, 560, title);
    auto* display = new Fl_Text_Display(0, 0, 700, 560);
    buffer = new Fl_Text_Buffer();
    display->buffer(buffer);
    display->textfont(FL_COURIER);
    display->textsize(13);
    window->resizable(display);
    window->end();
    buffer->text(text);
  }
  window->show();
}
