#pragma once
// The front end's contract: everything a shell may call. A shell (the FLTK
// window, the headless runner, the browser page, the tests and benchmarks)
// owns one Machine, gives it a Host (core/host.h, what the machine asks of the
// shell), and from then on drives it only through the calls below. The front
// end is single-threaded: every call comes from the thread that runs the
// machine, and none may be made from inside a Host callback unless its
// comment allows it. The calls that read no Machine (the key table and
// tokens, changedArea, pixelsOf, panelKeyAt) may come from any thread.
//
// Keys are Windows virtual-key numbers (core/vk.h); a shell turns its own key
// events into them with the key table below.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/host.h"
#include "core/machine.h"
#include "core/vk.h"
#include "frontend/frame.h"
#include "frontend/frame_geometry.h"
#include "frontend/panel_keys.h"
#include "frontend/loop_monitor_shell.h"
#include "frontend/scripted_host.h"
#include "instructions/channel_input.h"
#include "instructions/opcodes.h"
#include "instructions/run_road.h"
#include "instructions/stop_rule.h"
#include "monitor/monitor_session.h"

// ---- The machine as a shell sees it (inline here) --------------------------

// Gives the machine its Host; before any other call. The Host outlives the machine's use of it.
inline void attachHost(Machine& m, Host& host) { m.host = &host; }
// True once the machine asked to end (File > Exit, onClose): the shell leaves its loop.
inline bool quitRequested(const Machine& m) { return m.quitRequested != 0; }
// True while a program runs: the shell keeps calling runBatch (or idlePass).
inline bool machineRunning(const Machine& m) { return m.machineRunning == 1; }
// Instructions executed since start-up (statistics).
inline uint64_t instructionsExecuted(const Machine& m) { return m.instructionsExecuted; }
// The shell's window was shown or hidden (minimised); a hidden window is paced slower.
inline void setWindowShown(Machine& m, bool shown) { m.display.windowActive = shown ? 1 : 0; }
// The shell lost its picture (resize, expose): the next paceAndRedraw draws a frame.
inline void pictureLost(Machine& m) { m.screenChanged = 1; }

// ---- Start-up (start_up.cpp) -----------------------------------------------

// The window's title; the open tape's path is added after it.
extern const char* const kWindowTitle;
// The whole start-up of a shell whose window already exists: title, terminal
// off line, full reset, the first frame (Display view, steady cursor), then the
// Machine view with its menu marks. Called once, after attachHost.
void startUp(Machine& m);
// Start-up in two halves, for a shell that opens its window only after the
// reset: resetBeforeFirstFrame draws nothing; presentFirstFrame then draws the
// first frame (the Host's drawAndPresent must work by then) and switches to the
// Machine view. The shell sets the title itself (kWindowTitle).
void resetBeforeFirstFrame(Machine& m);
void presentFirstFrame(Machine& m);

// ---- Input (keyboard.cpp, window_procedure.cpp) ----------------------------

// A key went down / came up. May be called at any time after start-up, also
// while a long tape operation pumps events (Host::pumpEvents): the key then
// waits, except Esc, which stops the operation. A shell sends every up whose
// down it sent, and only those (a key that answered a box is not the machine's).
// Modifier state is read back through Host::shiftHeld/ctrlHeld/capsLockOn.
// The calls may draw frames and show boxes through the Host before returning.
void onKeyDown(Machine& m, int vk);
void onKeyUp(Machine& m, int vk);
// A menu item was chosen (MenuId of core/host.h): views, tape, states, exit.
// Files are asked for through the Host's choosers. After MENU_EXIT the shell
// finds quitRequested() true. May come while a long tape operation pumps
// events: then only MENU_EXIT acts (as onClose), every other item is dropped.
void onMenu(Machine& m, int id);
// The window is being closed: every open file is closed, then quitRequested()
// becomes true. May come while a long tape operation pumps events: the
// operation is stopped and the close done by runDeferredInput afterwards.
void onClose(Machine& m);
// Input that had to wait for a long tape operation (a close, the Esc reset
// question); the shell calls it after every idle pass or batch. Harmless when
// nothing waits.
void runDeferredInput(Machine& m);

// ---- Running (idle_pass.cpp) -----------------------------------------------

// Pacing after instructions: the sleeps that keep a stopped machine from
// spinning (through Host::sleepMs) and the frame when the picture changed or
// the cursor blinked (through Host::drawAndPresent). The shell calls it after
// every runBatch, whether the machine runs or not.
void paceAndRedraw(Machine& m);
// Every road below is the machine's one run road (instructions/run_road.h:
// runRoad, with executeObserved and plainPass for a shell's own loop). While
// the monitor has breakpoints, watches or a run's conditions set
// (Machine::debugStops), each stops the machine at them as the STOP key does.
//
// One idle pass: one instruction when the machine runs, then paceAndRedraw.
void idlePass(Machine& m);
// Executes one instruction (when the machine runs) and then more while each
// pass was plain (nothing visible changed, no pause due), at most max in all;
// returns how many ran. The shell handles its events, then calls
// paceAndRedraw and runDeferredInput.
uint64_t runBatch(Machine& m, uint64_t max);
// Idle passes, each paced as idlePass paces it, for a shell whose clock
// stands still between passes (virtual time, the headless runner): passes
// whose pacing would only find the blink not due run back to back, so the
// machine ends as after idlePass called again and again. Runs until the
// limits' count is done, the machine stops, or the stop rule, the step limit
// or (with keyWait) a program waiting for a terminal key ends the run; the
// limits' batch and clock are its own. Returns why it ended.
RunEnd runIdlePasses(Machine& m, RunLimits limits, const uint32_t& clock);
// True when more than the blink interval passed since the last flip at tick
// now: paceAndRedraw would draw a frame for the cursor.
bool blinkDue(const Machine& m, uint32_t now);
// Milliseconds from tick now until blinkDue holds (0: it holds already).
uint32_t untilBlinkDue(const Machine& m, uint32_t now);
// True while a running program waits for a terminal key with an empty key
// buffer (its input instruction ran and stayed on itself): a shell that
// waits for the machine to settle, as the runner does, stops waiting there.
inline bool waitsForTerminalKey(const Machine& m) { return waitingForTerminalKey(m); }

// ---- Frames (display_model.cpp, frame_damage.cpp, frame_geometry.cpp) -----

// FrameGeometry (frontend/frame_geometry.h) turns a frame into textured quads
// in batches of one texture, colour and blending: every renderer draws those.

// The frame to show now, as drawing steps (frontend/frame.h); the shell's
// renderer draws it in the logical 840 x 620 space. Called from the shell's
// Host::drawAndPresent and whenever the shell repaints; each call advances the
// clock, FPS and blink state, as drawing does.
void computeFrame(Machine& m, Frame& frame);
// The smallest rectangle holding every step that differs between two frames;
// nullopt when the whole picture must be drawn again (another view, other
// tiles, another number of steps) or when the frames are equal.
std::optional<Area> changedArea(const Frame& before, const Frame& after);
// The same, rectangle by rectangle: for each step that differs, the glyphs
// that changed (or the step at its old and new places), rectangles that
// overlap made one; empty for equal frames, nullopt where changedArea gives
// the whole picture.
std::optional<std::vector<Area>> changedAreas(const Frame& before, const Frame& after);
// The steps of a frame that reach into an area, each glyph step cut to the
// run of its glyphs that do: drawn through a scissor of that area, the same
// pixels as the whole frame, from far fewer quads.
Frame clippedFrame(const Frame& frame, const Area& area);
// The window pixels (origin bottom left) of a logical area in a view of
// width x height pixels, grown by margin pixels and kept inside the view.
PixelRect pixelsOf(const Area& a, int width, int height, int margin);

// ---- Pictures (bmp_reader.cpp, texel_check.cpp, picture_sets.cpp) ----------

// An uncompressed 24- or 32-bit Windows bitmap decoded into RGB rows, bottom
// row first (as a texture wants them). False for any other kind of bitmap and
// for a damaged file (never read past its end). The pictures' files are
// kPictureFiles, relative to the folder that holds bmp/ (the window takes the
// current folder, its own folder or the installed share folder).
bool decodeBmp(const unsigned char* data, size_t size, RgbPicture& out);
bool readBmp(const std::string& path, RgbPicture& out);
// True when every texel that a linearly filtered quad over the texture
// rectangle s0..s1 x t0..t1 (t = 0 at the bottom row) can sample is black: the
// renderer leaves such font glyphs out under additive blending.
bool blackUnder(const RgbPicture& p, float s0, float s1, float t0, float t1);
// The picture sets (picture_sets.cpp): kPictureFiles at 1x, and the same
// pictures at 2 and 3 times the pixels each way under bmp/2x/ and bmp/3x/
// (512 and 768 pixels square), for high-density screens.
constexpr int kPictureScaleMax = 3;
// The path of a slot's picture in the set of a scale ("bmp/2x/0_0_detriha.bmp");
// the 1x path for a scale outside 1..3, empty for a slot outside the list.
std::string pictureFile(int slot, int scale);
// The set for a screen that shows a picture unit on this many device pixels
// (devicePixelRatio on the page): the smallest set that is not magnified by
// more than a quarter, at most 3.
int pictureScaleFor(double devicePixelsPerUnit);

// ---- Keys (key_table.cpp, key_tokens.cpp) ----------------------------------

// The one key table of the shells: a key event's name turned into a virtual
// key (0 when the machine has no use for the key). keysym: the X keysym that
// FLTK reports (letters in either case, digits, F1-F12, keypad, named keys);
// DOM code: KeyboardEvent.code ("KeyA", "Digit5", "F1", "ArrowUp", "Numpad7").
int virtualKeyOfKeysym(int keysym);
int virtualKeyOfDomCode(std::string_view code);
// Whether the browser page takes a key (by KeyboardEvent.code, Ctrl held or
// not) from the browser while the machine's picture has the focus: only the
// keys of the machine's key map (docs/keys.md), Ctrl with the digits, = and -
// among them; never F10, F11, F12 (the page gives F12 on a key of its own),
// PageUp, PageDown, Alt, or Ctrl with a letter (the browser's reload, find,
// ...). Depends on the key table alone: any thread may ask.
bool pageTakesKey(std::string_view code, bool ctrl);

// A key token of d328-run and of scripts: "5", "Enter", "Shift+=", "Ctrl+Shift+X".
struct KeyToken {
  int vk = 0;
  bool shift = false;
  bool ctrl = false;
};
// The token's key and modifiers; nothing when the token names no key.
std::optional<KeyToken> parseKeyToken(const std::string& token);
// A decimal number made of digits only, at most max; nothing otherwise (the
// numbers of run:N, time:MS and the runner's options).
std::optional<uint64_t> strictNumber(const std::string& s, uint64_t max);
// Presses key tokens as a hand does, on a Host whose shiftHeld/ctrlHeld/
// capsLockOn answer from `held` (ScriptedHost is such a Host): modifiers go
// down first and come up last; with holdCtrl, Ctrl stays down across
// consecutive Ctrl+ tokens (keying a code in pairs of digits) until a token
// without Ctrl or releaseCtrl.
class KeyTokenPress {
 public:
  KeyTokenPress(Machine& m, HeldModifiers& held) : m_(m), held_(held) {}
  void press(const KeyToken& k, bool holdCtrl = false);
  void releaseCtrl();

 private:
  Machine& m_;
  HeldModifiers& held_;
  bool ctrlKept_ = false;
};

// A menu token's item (menu:ITEM of d328-run, of the monitor's press):
// display, machine, close-tape, exit, and open-tape=PATH, save-state=PATH,
// load-state=PATH, whose PATH answers the item's file chooser. Nothing for
// any other item.
struct MenuToken {
  int id = 0;        // MenuId
  std::string file;  // the chooser's answer, for the items with a PATH
  bool withFile = false;
};
std::optional<MenuToken> parseMenuToken(const std::string& item);

// ---- The runner's tokens (run_tokens.cpp) ----------------------------------

// The runner's tokens (keys, menu:ITEM, type:TEXT, run:N, time:MS): one
// reading of them and one way of applying them, for the runner's command
// line and for the monitor's press in every shell. What applying them asks
// of the shell (the file chooser's answer, the clock, letting the machine
// run) is a TokenRoad.
struct RunToken {
  enum Kind { Input, Run, Time };
  Kind kind = Input;
  std::string text;
  uint64_t count = 0;  // instructions (run:) or milliseconds (time:)
};
// Checks one token; fills kind and count for run: and time:. Gives what is
// wrong with it, or nothing.
std::optional<std::string> readRunToken(const std::string& t, RunToken& token);
// Checks every token; the first one's error (and then none is kept).
std::optional<std::string> readRunTokens(const std::vector<std::string>& texts, std::vector<RunToken>& tokens);

// What the tokens ask of the shell that applies them.
class TokenRoad {
 public:
  virtual ~TokenRoad() = default;
  // The next file chooser answers path (menu:open-tape=PATH and the like).
  virtual void answerNextChooser(const std::string& path) = 0;
  // time:MS: the shell's clock moves on.
  virtual void advanceClock(uint64_t ms) = 0;
  // After a key, menu or text token: the machine runs until it stops or
  // waits for a key (the runner); nothing where the shell's loop runs it.
  virtual void settle() = 0;
  // run:N: at most n more instructions, fewer when the machine stops.
  virtual void runInstructions(uint64_t n) = 0;
  // One more token taken (the runner counts them against endless boxes).
  virtual void tokenTaken() {}
};

// Applies checked tokens in order, as a hand would: the machine settles after
// a key, menu or text token (and between the characters of type:) unless
// run: or time: follows, which go on with the program as it runs; nothing
// settles after run: or time:. Ctrl stays down across consecutive Ctrl+ key
// tokens (keying a code in pairs of digits) and comes up before any other
// token. `held` is what the shell's Host answers for Shift, Ctrl, Caps Lock.
class TokenPlayer {
 public:
  TokenPlayer(Machine& m, HeldModifiers& held, TokenRoad& road) : m_(m), keys_(m, held), road_(road) {}
  void apply(const std::vector<RunToken>& tokens);

 private:
  Machine& m_;
  KeyTokenPress keys_;
  TokenRoad& road_;

  void applyOne(const RunToken& token, bool settleAfter);
};

// Typing text on the terminal keyboard (text_typing.cpp), as the runner's
// type: does and the page's text field: the terminal codes of UTF-8 text
// (ASCII as it stands, Cyrillic letters as the KOI-7 N1 capitals 96..126;
// other characters left out), and one code typed with the bare keys that
// give it in the keyboard's present state (the locks toggled on the way as
// a typist does). False when no key gives the code. A program reads one code
// at a time: type the next only after the machine has settled.
std::vector<int> codesOfTypedText(const std::string& utf8);
bool typeTerminalCode(Machine& m, KeyTokenPress& keys, int code);

// ---- The number dialog (number_field.cpp) ----------------------------------

// The one reading of the text typed into the number dialog (Host::askNumber),
// for every shell and the runner's --number: leading blanks and tabs skipped,
// then the digits up to the first other character are the value; no digit
// there, or a value above 4294967295, reads as unreadable: 0.
unsigned readNumberField(std::string_view text);

// ---- Files (tape_menu.cpp, state_menu.cpp) ---------------------------------

// File > Open / Close txt-file as Tape without the menu's guard (onMenu waits
// while the tape is busy; these do not): the chooser, the title, the menu
// items and a frame follow.
void openTape(Machine& m);
void closeTape(Machine& m);
// Loads a saved state from path and shows it: title with the tape, tape menu
// items, view marks, a new frame. False (after the machine's own message box)
// when nothing was loaded; the machine is then unchanged.
bool loadStateIntoWindow(Machine& m, const std::string& path);
// Saves the machine's state to path, atomically (an earlier file stays as it
// was on a failure); false (after the machine's message box) on a failure.
bool saveStateToFile(Machine& m, const std::string& path);
// The machine's state as bytes in memory (as a state file holds it), and back:
// the printer, the WAV device and the open tape file stay as they are. False
// when the bytes are not such a state (the machine then unchanged).
std::string machineSnapshot(Machine& m);
bool restoreSnapshot(Machine& m, const std::string& snapshot);

// ---- The monitor in a window (monitor/monitor_session.h, loop_monitor_shell.h)

// A shell that offers the monitor in a window of its own keeps a
// MonitorSession: the texts of the window's views, what a click on a
// disassembly line and the Step, Next, Finish, Back, Go and Stop buttons do,
// and the command line with its output. Its MonitorShell is a
// LoopMonitorShell, which applies the runner's tokens as the user's keys,
// menu items and typing. The shell's loop runs the machine as always
// (runBatch stops it at the breakpoints and watches) and calls the session's
// poll after every pass; the views are drawn again when poll says so.

// ---- Reports (machine_report.cpp) ------------------------------------------

// The --report lines of d328-run: pc, x, y, indicator lines, lamps, tape.
std::string machineReport(const Machine& m);
// The terminal's 24 visible rows as UTF-8, trailing empty rows removed.
std::string screenText(const Machine& m);
