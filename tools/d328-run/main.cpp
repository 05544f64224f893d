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
#include "core/run_loop.h"
#include "core/vk.h"
#include "d328-run/report.h"
#include "d328-run/tokens.h"
#include "devices/terminal/terminal_keyboard.h"
#include "devices/terminal/terminal_text.h"
#include "instructions/channel_input.h"
#include "ui/display_model.h"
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

std::optional<Answer> parseAnswer(const std::string& s) {
  if (s == "y" || s == "yes") return Answer::Yes;
  if (s == "n" || s == "no") return Answer::No;
  if (s == "c" || s == "cancel") return Answer::Cancel;
  if (s == "ok") return Answer::Ok;
  return std::nullopt;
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
      // An idle pass; its pacing is left out when it would only find that the
      // blink is not due (virtual time stands still between such passes).
      if (m->machineRunning == 1) executeOneInstruction(*m);
      if (plainPass(*m) && !blinkDue(*m, host.tickCount())) continue;
      paceAndRedraw(*m);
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
  Runner r;
  bool report = false;
  std::vector<std::string> tokens;
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    auto value = [&](const char* name) -> std::optional<std::string> {
      if (i + 1 >= argc) return std::nullopt;
      (void)name;
      return std::string(argv[++i]);
    };
    if (a == "--help" || a == "-h") {
      std::cout << kUsage;
      return 0;
    } else if (a == "--report") {
      report = true;
    } else if (a == "--steps") {
      auto v = value("--steps");
      char* end = nullptr;
      if (!v || v->empty()) return usageError("--steps needs a number");
      unsigned long long n = std::strtoull(v->c_str(), &end, 10);
      if (*end) return usageError("--steps needs a number");
      r.stepLimit = n;
    } else if (a == "--answers") {
      auto v = value("--answers");
      if (!v) return usageError("--answers needs a list");
      size_t start = 0;
      while (start <= v->size()) {
        size_t comma = v->find(',', start);
        std::string item = v->substr(start, comma == std::string::npos ? std::string::npos : comma - start);
        auto ans = parseAnswer(item);
        if (!ans) return usageError("unknown answer '" + item + "'");
        r.host.answers.push_back(*ans);
        if (comma == std::string::npos) break;
        start = comma + 1;
      }
    } else if (a == "--answer") {
      auto v = value("--answer");
      auto ans = v ? parseAnswer(*v) : std::nullopt;
      if (!ans || *ans == Answer::Ok) return usageError("--answer takes yes, no or cancel");
      r.host.defaultAnswer = *ans;
    } else if (a == "--file") {
      auto v = value("--file");
      if (!v) return usageError("--file needs a path");
      r.host.files.push_back(*v);
    } else if (a == "--number") {
      auto v = value("--number");
      char* end = nullptr;
      if (!v || v->empty()) return usageError("--number needs a number");
      unsigned long n = std::strtoul(v->c_str(), &end, 10);
      if (*end) return usageError("--number needs a number");
      r.host.numbers.push_back(static_cast<unsigned>(n));
    } else if (a.size() > 2 && a.compare(0, 2, "--") == 0) {
      return usageError("unknown option " + a);
    } else {
      tokens.push_back(a);
    }
  }
  // Tokens are checked before anything runs, so a typo costs nothing.
  for (const auto& t : tokens) {
    bool known = t.rfind("menu:", 0) == 0 || t.rfind("type:", 0) == 0 || parseKeyToken(t).has_value();
    if (t.rfind("menu:", 0) == 0) {
      std::string item = t.substr(5);
      known = item == "display" || item == "machine" || item.rfind("open-tape=", 0) == 0 ||
              item == "close-tape" || item == "exit";
    }
    if (!known) return usageError("unknown token '" + t + "'");
  }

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
