// d328-run: the emulator without a window. Applies key, menu and text tokens
// to a freshly started machine, as a user would in the window, and prints the
// terminal screen (and with --report the machine's state).
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "core/machine.h"
#include "core/vk.h"
#include "d328-run/options.h"
#include "d328-run/report.h"
#include "d328-run/tokens.h"
#include "devices/terminal/terminal_keyboard.h"
#include "devices/terminal/terminal_text.h"
#include "instructions/channel_input.h"
#include "ui/idle_pass.h"
#include "ui/scripted_host.h"
#include "ui/start_up.h"
#include "ui/window_procedure.h"

namespace {

const char* kUsage =
    "usage: d328-run [--steps N] [--report] [--answers y,n,c,ok,...] [--answer yes|no|cancel]\n"
    "                [--file PATH]... [--number N] [TOKEN ...]\n"
    "tokens: keys (0-9 A-Z ` - = [ ] \\ ; ' , . / Enter Esc Backspace Tab Space Insert Delete\n"
    "        Home End Up Down Left Right F1..F12 CapsLock Shift Ctrl Num0..Num9 NumDot NumMinus,\n"
    "        with Shift+ / Ctrl+ prefixes), menu:display, menu:machine, menu:open-tape=PATH,\n"
    "        menu:close-tape, menu:exit, type:TEXT\n"
    "the whole guide: docs/runner.md\n";

int usageError(const std::string& message) {
  std::cerr << "d328-run: " << message << "\n";
  return 2;
}

std::string escapeNewlines(const std::string& s) {
  std::string r;
  for (char c : s) {
    if (c == '\n')
      r += "\\n";
    else
      r += c;
  }
  return r;
}

void logBox(const std::string& caption, const std::string& text, const std::string& answer) {
  std::cerr << "box: " << escapeNewlines(caption) << " | " << escapeNewlines(text) << " -> " << answer << "\n";
}

struct Runner {
  std::unique_ptr<Machine> m = std::make_unique<Machine>();
  ScriptedHost host;
  uint64_t stepLimit = 100000000;

  // Ctrl stays down across consecutive Ctrl+ key tokens, as a user holds it
  // while keying a code in pairs of digits; it comes up before any other token.
  bool ctrlHeld = false;

  void releaseCtrl() {
    if (!ctrlHeld) return;
    ctrlHeld = false;
    host.ctrl = false;
    onKeyUp(*m, VK_CONTROL);
  }

  void press(const KeyToken& k, bool holdCtrl = false) {
    if (!k.ctrl || !holdCtrl) releaseCtrl();
    // Modifiers go down first and come up last, as on a keyboard.
    if (k.ctrl && !ctrlHeld) {
      host.ctrl = true;
      onKeyDown(*m, VK_CONTROL);
    }
    if (k.shift) {
      host.shift = true;
      onKeyDown(*m, VK_SHIFT);
    }
    if (k.vk == VK_SHIFT) host.shift = true;
    if (k.vk == VK_CONTROL) host.ctrl = true;
    if (k.vk == VK_CAPITAL) host.capsLock = !host.capsLock;
    onKeyDown(*m, k.vk);
    if (k.vk == VK_SHIFT) host.shift = false;
    if (k.vk == VK_CONTROL) host.ctrl = false;
    onKeyUp(*m, k.vk);
    if (k.shift) {
      host.shift = false;
      onKeyUp(*m, VK_SHIFT);
    }
    if (k.ctrl) {
      if (holdCtrl) {
        ctrlHeld = true;
      } else {
        host.ctrl = false;
        onKeyUp(*m, VK_CONTROL);
      }
    }
  }

  // Idle passes until the machine stops, waits for a terminal key with an
  // empty buffer, or the step limit is reached.
  void settle() {
    while (m->machineRunning && !m->quitRequested) {
      if (m->instructionsExecuted >= stepLimit) {
        m->machineRunning = 0;
        m->programMode = 0;
        break;
      }
      if (waitingForTerminalKey(*m)) break;
      idlePass(*m);
    }
  }

  bool apply(const std::string& token) {
    auto key = parseKeyToken(token);
    if (key) {
      press(*key, true);
      return true;
    }
    releaseCtrl();
    if (token.rfind("menu:", 0) == 0) {
      std::string item = token.substr(5);
      if (item == "display")
        onMenu(*m, MENU_DISPLAY);
      else if (item == "machine")
        onMenu(*m, MENU_MACHINE);
      else if (item.rfind("open-tape=", 0) == 0) {
        host.files.push_front(item.substr(10));
        onMenu(*m, MENU_OPEN_TAPE);
      } else if (item == "close-tape")
        onMenu(*m, MENU_CLOSE_TAPE);
      else if (item == "exit")
        onMenu(*m, MENU_EXIT);
      else
        return false;
      return true;
    }
    if (token.rfind("type:", 0) == 0) {
      for (int c : terminalCodesOfText(token.substr(5))) {
        for (const KeyStroke& s : keysForCode(*m, c)) press({s.vk, s.shift, s.ctrl});
        settle();
      }
      return true;
    }
    return false;
  }
};

}  // namespace

int main(int argc, char** argv) {
  RunOptions options;
  const std::string error = parseRunOptions(std::vector<std::string>(argv + 1, argv + argc), options);
  if (!error.empty()) return usageError(error);
  if (options.help) {
    std::cout << kUsage;
    return 0;
  }
  Runner r;
  r.stepLimit = options.stepLimit;
  r.host.answers.assign(options.answers.begin(), options.answers.end());
  if (options.defaultAnswer) r.host.defaultAnswer = *options.defaultAnswer;
  r.host.files.assign(options.files.begin(), options.files.end());
  r.host.numbers.assign(options.numbers.begin(), options.numbers.end());
  const std::vector<std::string>& tokens = options.tokens;
  const bool report = options.report;

  r.m->host = &r.host;
  r.host.onBox = [](const RecordedBox& b) {
    logBox(b.caption, b.text, answerName(b.answer));
  };
  // The number dialog is logged as a box: its label and note are the text,
  // the value given (or cancel) the answer.
  r.host.onNumberDialog = [](const NumberDialog& d, std::optional<unsigned> v) {
    logBox(d.title, d.note.empty() ? d.label : d.label + "\n" + d.note, v ? std::to_string(*v) : "cancel");
  };
  startUp(*r.m);
  for (const auto& t : tokens) {
    if (r.m->quitRequested) break;
    r.apply(t);
    r.settle();
  }
  r.releaseCtrl();
  r.settle();
  std::cout << screenText(*r.m);
  if (report) std::cout << machineReport(*r.m);
  return 0;
}
