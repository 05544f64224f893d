// Key and menu sequences through the front end, as a user at the window gives
// them: the panel's keys in both modes (label jumps, direct codes, numbers,
// tape keys), the terminal keyboard and its own keys, the option keys under
// the keyboard picture, the menus, the Esc reset, in the 128 K and the 32 K
// memory mode. Every frame drawn is computed and turned into quads.
//
// Input: one byte of options (32 K mode, a bit unused, Display view, tape
// open, state check at the end), then events of two bytes (kind, parameter):
// a key press with modifiers, a key held down or let go, a menu item, a run of
// the machine, an answer or a number queued for the next box or dialog, Caps
// Lock, a state check. Whatever the keys, after each event PC is an address
// and every box shown was answered with one of its buttons; at the end every
// tetrad is in range, and a state saved to a file through the menu loads
// back to the same machine (at most two such checks an input: they cost
// more than the keys).
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "frontend/front_end.h"
#include "frontend/scripted_host.h"
#include "fuzz_checks.h"
#include "fuzz_support.h"
#include "fuzz_target.h"
#include "state/state_file.h"

namespace {

constexpr const char* kKeyNames[] = {
    "0",      "1",     "2",         "3",    "4",     "5",      "6",      "7",        "8",     "9",    "A",
    "B",      "C",     "D",         "E",    "F",     "G",      "H",      "I",        "J",     "K",    "L",
    "M",      "N",     "O",         "P",    "Q",     "R",      "S",      "T",        "U",     "V",    "W",
    "X",      "Y",     "Z",         "Enter", "Esc",  "Backspace", "Tab", "Space",    "Insert", "Delete", "Home",
    "End",    "Up",    "Down",      "Left", "Right", "F1",     "F2",     "F3",       "F4",    "F5",   "F6",
    "F7",     "F8",    "F9",        "F10",  "F11",   "F12",    "CapsLock", "Shift",  "Ctrl",  "Num0", "Num5",
    "Num9",   "NumDot", "NumMinus", "`",    "-",     "=",      "[",      "]",        "\\",    ";",    "'",
    ",",      ".",     "/"};
constexpr int kKeyCount = sizeof kKeyNames / sizeof kKeyNames[0];

constexpr int kMenus[] = {MENU_DISPLAY,    MENU_MACHINE,    MENU_OPEN_TAPE, MENU_CLOSE_TAPE,
                          MENU_SAVE_STATE, MENU_LOAD_STATE, MENU_EXIT};
// What the file choosers answer: the tape, the state file, a file that is not
// there, a folder, cancel.
constexpr const char* kChooserAnswers[] = {"tape.txt", "state.d3s", "missing.txt", "folder", "-"};

constexpr int kMaxEvents = 400;
constexpr uint64_t kMaxSteps = 200000;
constexpr int kMaxHeld = 4;

bool oneOfItsButtons(Buttons buttons, Answer a) {
  switch (buttons) {
    case Buttons::Ok: return a == Answer::Ok;
    case Buttons::YesNo: return a == Answer::Yes || a == Answer::No;
    case Buttons::YesNoCancel: return a != Answer::Ok;
  }
  return false;
}

// Unanswered questions get No, so that the options that ask again until No end.
class FuzzHost : public ScriptedHost {
 public:
  int boxesThisEvent = 0;

  FuzzHost() {
    keepRecords = false;
    defaultAnswer = Answer::No;
    onBox = [this](const RecordedBox& b) {
      fuzzCheck(oneOfItsButtons(b.buttons, b.answer));
      // A question asked again and again gets No from the queue's end.
      if (++boxesThisEvent > 200) answers.clear();
    };
  }
};

struct KeysBench {
  FuzzSession& session = FuzzSession::get();
  Machine& m = session.fresh();
  FuzzHost host;
  std::vector<KeyToken> keys;
  std::vector<int> held;
  Frame frame, lastFrame;
  FrameGeometry geometry;
  uint64_t steps = 0;
  bool drawing = true;
  int stateChecks = 0;

  KeysBench() {
    for (const char* name : kKeyNames) keys.push_back(*parseKeyToken(name));
    m.host = &host;
    host.onDraw = [this] {
      if (drawing) drawFrame();
    };
    const std::string tape = shortTapeText();
    session.writeFile("tape.txt", reinterpret_cast<const uint8_t*>(tape.data()), tape.size());
    std::filesystem::create_directory("folder");
  }
  ~KeysBench() {
    while (!held.empty()) letGo();
    m.host = &session.host;
    m.quitRequested = 0;
  }

  // What the shell's renderer does with a frame: its drawing steps, the
  // changed area against the last one, its quads.
  void drawFrame() {
    computeFrame(m, frame);
    if (std::optional<Area> a = changedArea(lastFrame, frame)) {
      fuzzCheck(a->x0 <= a->x1 && a->y0 <= a->y1);
      const PixelRect r = pixelsOf(*a, 1024, 768, 2);
      fuzzCheck(r.x >= 0 && r.y >= 0 && r.x + r.width <= 1024 && r.y + r.height <= 768);
    }
    geometry.build(frame);
    for (const DrawBatch& b : geometry.batches())
      fuzzCheck(b.firstQuad >= 0 && 4 * static_cast<size_t>(b.firstQuad + b.quadCount) <= geometry.vertices().size());
    std::swap(frame, lastFrame);
  }

  void press(const KeyToken& k) {
    host.shift = k.shift;
    host.ctrl = k.ctrl;
    if (k.ctrl) onKeyDown(m, VK_CONTROL);
    if (k.shift) onKeyDown(m, VK_SHIFT);
    onKeyDown(m, k.vk);
    onKeyUp(m, k.vk);
    if (k.shift) onKeyUp(m, VK_SHIFT);
    if (k.ctrl) onKeyUp(m, VK_CONTROL);
    host.shift = host.ctrl = false;
  }
  void holdDown(const KeyToken& k) {
    if (held.size() == kMaxHeld) return;
    held.push_back(k.vk);
    onKeyDown(m, k.vk);
  }
  void letGo() {
    if (held.empty()) return;
    onKeyUp(m, held.back());
    held.pop_back();
  }

  void menu(int item, int file) {
    host.files.clear();
    const std::string answer = kChooserAnswers[file % 5];
    host.files.push_back(answer == "-" ? answer : (std::filesystem::current_path() / answer).string());
    onMenu(m, kMenus[item % 7]);
  }

  void run(int param) {
    const uint64_t max = 16 * static_cast<uint64_t>(param + 1);
    for (int pass = 0; pass < 8 && machineRunning(m) && steps < kMaxSteps && !quitRequested(m); ++pass) {
      steps += runBatch(m, max);
      paceAndRedraw(m);
      runDeferredInput(m);
    }
  }

  // The state through the menu's file and back: the machine loaded is the
  // one saved (no frame drawn in between: drawing moves the display's clocks).
  void saveAndLoad() {
    if (++stateChecks > 2) return;
    const std::string path = (std::filesystem::current_path() / "check.d3s").string();
    host.files.assign({path, path});
    drawing = false;
    onMenu(m, MENU_SAVE_STATE);
    const std::string saved = readWholeFile(path);
    if (!saved.empty()) {
      onMenu(m, MENU_LOAD_STATE);
      fuzzCheck(encodeMachineState(m, host.now) == saved);
      std::filesystem::remove(path);
    }
    drawing = true;
  }

  void event(uint8_t kind, uint8_t param) {
    host.boxesThisEvent = 0;
    switch (kind % 16) {
      case 0: case 1: case 2: case 3: case 4: case 5: case 6: case 7: {
        KeyToken k = keys[param % kKeyCount];
        k.shift = kind & 1;
        k.ctrl = kind & 2;
        press(k);
        break;
      }
      case 8: menu(param % 7, param / 7); break;
      case 9: run(param); break;
      case 10:
        for (int i = 0; i <= (param >> 2) % 4; ++i) host.answers.push_back(static_cast<Answer>(param & 3));
        break;
      case 11: host.numbers.push_back(param * 37u); break;
      case 12:
        host.capsLock = param & 1;
        host.saveTakesProposedName = param & 2;
        break;
      case 13: holdDown(keys[param % kKeyCount]); break;
      case 14: letGo(); break;
      case 15: saveAndLoad(); break;
    }
    fuzzCheck(m.PC >= 0 && m.PC <= 32767);
  }
};

}  // namespace

D328_FUZZ_TARGET(front_end_keys) {
  if (size == 0) return 0;
  KeysBench b;
  const uint8_t options = data[0];
  if (options & 1) setMemoryMode(b.m, 0);
  if (options & 4) onMenu(b.m, MENU_DISPLAY);
  if (options & 8) {
    b.host.files.push_back((std::filesystem::current_path() / "tape.txt").string());
    openTape(b.m);
  }
  for (size_t i = 1; i + 1 < size && i < 1 + 2 * kMaxEvents && !quitRequested(b.m); i += 2) b.event(data[i], data[i + 1]);
  if (quitRequested(b.m)) return 0;
  checkMachineInRange(b.m);
  (void)machineReport(b.m);
  (void)screenText(b.m);
  if (options & 16) b.saveAndLoad();
  return 0;
}
