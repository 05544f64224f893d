// Writes the page's constants file: an ES module with the numbers the page's
// script shares with the machine and the web shell (the window's menu ids,
// the kinds of box, button and answer, the picture's size and the places of
// its keys, the bridge's modifier bits and request kinds), taken from the C++
// headers themselves.
// Usage: page-constants OUTPUT.js
#include <charconv>
#include <cstdio>
#include <fstream>
#include <initializer_list>
#include <sstream>
#include <string>
#include <utility>

#include "frontend/front_end.h"
#include "shells/web/page_protocol.h"

namespace {

using Entry = std::pair<const char*, double>;

// The shortest text that reads back as the same number (840, 0.5).
std::string number(double v) {
  char text[32];
  const auto end = std::to_chars(text, text + sizeof text, v).ptr;
  return std::string(text, end);
}

std::string object(const char* name, std::initializer_list<Entry> entries) {
  std::ostringstream out;
  out << "export const " << name << " = Object.freeze({";
  const char* sep = " ";
  for (const auto& [key, value] : entries) {
    out << sep << key << ": " << number(value);
    sep = ", ";
  }
  out << " });\n";
  return out.str();
}

template <class E>
double n(E e) {
  return static_cast<double>(e);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: page-constants OUTPUT.js\n");
    return 2;
  }
  std::ostringstream js;
  js << "// The numbers the page shares with the machine and the web shell, written\n"
        "// from the C++ headers at build time (tools/page-constants): not to be edited.\n";
  // The window's menu commands.
  js << object("MENU", {{"display", MENU_DISPLAY},
                        {"machine", MENU_MACHINE},
                        {"openTape", MENU_OPEN_TAPE},
                        {"closeTape", MENU_CLOSE_TAPE},
                        {"exit", MENU_EXIT},
                        {"saveState", MENU_SAVE_STATE},
                        {"loadState", MENU_LOAD_STATE}});
  // The picture: shown as 840 x 595 pixels of the window's client area, drawn
  // in the logical 840 x 620 space.
  js << object("PICTURE", {{"width", kShownWidth},
                           {"height", kShownHeight},
                           {"logicalWidth", kLogicalWidth},
                           {"logicalHeight", kLogicalHeight}});
  // The front panel's keys on the machine picture, which stands at (left, top)
  // of the logical space: the top left key, the steps to the next, the gap
  // after the fifth column, a key's size.
  const PanelKeyGrid& g = kPanelKeyGrid;
  js << object("PANEL_GRID", {{"pictureLeft", kPanelPictureLeft}, {"pictureTop", kPanelPictureTop},
                              {"left", g.left}, {"top", g.top}, {"stepX", g.stepX}, {"stepY", g.stepY},
                              {"gapX", g.gapX}, {"width", g.width}, {"height", g.height},
                              {"rows", n(g.rows)}, {"columns", n(g.columns)}});
  // The message boxes: their buttons, icons and answers.
  js << object("BUTTONS", {{"ok", n(Buttons::Ok)}, {"yesNo", n(Buttons::YesNo)}, {"yesNoCancel", n(Buttons::YesNoCancel)}});
  js << object("ICON", {{"none", n(Icon::None)},
                        {"exclamation", n(Icon::Exclamation)},
                        {"information", n(Icon::Information)},
                        {"question", n(Icon::Question)}});
  js << object("ANSWER", {{"ok", n(Answer::Ok)}, {"yes", n(Answer::Yes)}, {"no", n(Answer::No)}, {"cancel", n(Answer::Cancel)}});
  // The bridge's own numbers.
  js << object("MODIFIER", {{"shift", kPageShift}, {"ctrl", kPageCtrl}, {"capsLock", kPageCapsLock}});
  js << object("MONITOR_REQUEST", {{"line", n(MonitorRequestKind::Line)},
                                   {"stop", n(MonitorRequestKind::Stop)},
                                   {"clickRow", n(MonitorRequestKind::ClickRow)},
                                   {"views", n(MonitorRequestKind::Views)}});
  js << object("FRAME_STAT", {{"frames", n(FrameStat::Frames)},
                              {"whole", n(FrameStat::Whole)},
                              {"pixels", n(FrameStat::Pixels)},
                              {"canvas", n(FrameStat::Canvas)}});
  std::ofstream out(argv[1], std::ios::binary);
  out << js.str();
  out.close();
  if (!out) {
    std::fprintf(stderr, "page-constants: cannot write %s\n", argv[1]);
    return 1;
  }
  return 0;
}
