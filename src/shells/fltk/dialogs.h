#pragma once
// The modal boxes of the program: message boxes with their buttons and icons,
// the number dialog and the file choosers.
#include <optional>
#include <string>

#include "frontend/front_end.h"

class Fl_Window;

Answer showMessageBox(Fl_Window* owner, const std::string& text, const std::string& caption, Buttons buttons,
                      Icon icon);
std::optional<unsigned> showNumberDialog(Fl_Window* owner, const NumberDialog& dialog);
std::optional<std::string> showFileChooser(bool save, const std::string& filterText, const std::string& pattern,
                                           const std::string& proposedName);
// A window with a long text (the Help menu's key map); not modal.
void showTextWindow(const char* title, const char* text);
