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

// The notice convention: when the switch is on, a Yes/No question; No turns
// the switch off. The instruction then carries on as before.
void notice(Machine& m, int& detectSwitch, const std::string& caption, const std::string& text);
// The most common notice text: "PC = %d ,  code B1A1 = %d  B2A2 = %d  detected. Show again?"
std::string detectedText(const Machine& m);
