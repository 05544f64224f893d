// Boxes asked from inside the machine: each stands on a blanked frame and the
// picture is redrawn after it; a notice can switch its own detection off.
#include "core/notice.h"

#include "core/machine.h"
#include "core/text.h"

void blankFrame(Machine& m) {
  m.host->clearAndPresent();
  m.host->sleepMs(10);
}

void redrawFrame(Machine& m) {
  m.host->drawAndPresent();
  m.host->sleepMs(10);
}

Answer question(Machine& m, const std::string& text, const std::string& caption, Buttons buttons,
                Icon icon) {
  blankFrame(m);
  Answer a = m.host->messageBox(text, caption, buttons, icon);
  redrawFrame(m);
  return a;
}

void errorBox(Machine& m, const std::string& text, const std::string& caption) {
  question(m, text, caption, Buttons::Ok, Icon::Exclamation);
}

void askNotice(Machine& m, int& detectSwitch, const char* caption, const std::string& text) {
  if (question(m, text, caption, Buttons::YesNo, Icon::Question) == Answer::No) detectSwitch = 0;
}

void detectedNotice(Machine& m, const char* caption) {
  notice(m, m.detectRare, caption, [&] {
    return format("PC = %d ,  code B1A1 = %d  B2A2 = %d  detected. Show again?", m.PC, B1A1(m), B2A2(m));
  });
}
