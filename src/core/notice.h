#pragma once
// Boxes shown from inside the machine: every box stands on a blanked frame and
// the picture is redrawn afterwards.
#include <string>

#include "core/host.h"

struct Machine;

// Clear, present, sleep 10 ms.
void blankFrame(Machine& m);
// Draw, present, sleep 10 ms.
void redrawFrame(Machine& m);

// A framed box: blankFrame, the box, redrawFrame.
Answer question(Machine& m, const std::string& text, const std::string& caption, Buttons buttons,
                Icon icon);
// A framed OK box with the exclamation icon.
void errorBox(Machine& m, const std::string& text, const std::string& caption);

// The notice's Yes/No question; No turns the switch off.
void askNotice(Machine& m, int& detectSwitch, const char* caption, const std::string& text);
// The notice convention: when the switch is on, a Yes/No question; No turns
// the switch off. The instruction then carries on as before. The text is made
// by makeText() only when the box is shown: the instructions with notices
// mostly run with the switch off, where formatting the text would cost more
// than the instruction itself.
template <class MakeText>
void notice(Machine& m, int& detectSwitch, const char* caption, MakeText&& makeText) {
  if (detectSwitch > 0) askNotice(m, detectSwitch, caption, makeText());
}
// The most common notice, on the rare-command switch, with the text
// "PC = %d ,  code B1A1 = %d  B2A2 = %d  detected. Show again?"
void detectedNotice(Machine& m, const char* caption);
