// The terminal keyboard: translation of PC keys, the character-set and lock
// keys, the key buffer, local echo and the function keys.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/vk.h"
#include "case_names.h"
#include "devices/terminal/terminal_keyboard.h"
#include "devices/terminal/terminal_screen.h"
#include "devices/terminal/terminal_text.h"
#include "test_support.h"
#include "frontend/front_end.h"

namespace {

// The function keys have consecutive codes, so F(5) is VK_F1 + 4.
constexpr int F(int n) { return VK_F1 + n - 1; }

// Each test gets a machine of its own. The references m and t point into tm, so tm has to stay the
// first member.
struct Keyboard : ::testing::Test {
  TestMachine tm;
  Machine& m = tm.m;
  TerminalState& t = m.terminal;

  // These three settings let a key through to the buffer. Later tests take them away one at a
  // time: the view, the running machine and the line. Echo is not touched here, and it starts
  // switched on.
  Keyboard() {
    m.display.viewMode = kViewDisplay;
    m.machineRunning = 1;
    t.onLine = 1;
  }
  // A key as the runner presses it: Caps Lock changes the host's lock state.
  void press(int vk) {
    // The host's lock state flips before the key events, so the handlers already see the new
    // state, as they would on a real keyboard.
    if (vk == VK_CAPITAL) tm.host.capsLock = !tm.host.capsLock;
    onKeyDown(m, vk);
    onKeyUp(m, vk);
  }
  // The code that a key leaves in the key buffer (-1: none).
  int codeOf(int vk) {
    // Emptying the buffer first keeps a code from an earlier key from passing for this one. The
    // code is left unread afterwards, so a test can still look at keyReady.
    t.keyBuffer = -1;
    t.keyReady = 0;
    press(vk);
    return t.keyBuffer;
  }
  std::string row(int r) { return terminalRowUtf8(m, r); }
};

TEST_F(Keyboard, LettersGiveSmallLettersInTheDefaultSet) {
  // The terminal starts in the alternate set, where an unshifted letter gives its code plus 32:
  // 'A' is 65 and arrives as 97.
  for (int i = 0; i < 26; ++i) EXPECT_EQ(codeOf('A' + i), 97 + i);
  EXPECT_EQ(t.keyReady, 1);
}

TEST_F(Keyboard, ReleasingShiftTogglesToCapitals) {
  // Shift works as a toggle on a full press and release, not as a held modifier, so it stays in
  // force for all 26 letters until it is pressed again.
  press(VK_SHIFT);
  EXPECT_EQ(t.shiftToggle, 1);
  for (int i = 0; i < 26; ++i) EXPECT_EQ(codeOf('A' + i), 65 + i);
  press(VK_SHIFT);
  EXPECT_EQ(codeOf('Q'), 'q');
}

TEST_F(Keyboard, CtrlTogglesTheCharacterSetWithSIAndSO) {
  // Ctrl delivers a code itself and switches the set: 15 (SI) selects the first set and 14 (SO)
  // the alternate one. Shift has opposite effects in the two: with the toggle off, 'A' gives 65 in
  // the first set but 97 in the alternate one. The toggle survives the change of set, so the last
  // 'A' gives 65 again.
  EXPECT_EQ(codeOf(VK_CONTROL), 15);
  EXPECT_EQ(t.altCharset, 0);
  EXPECT_EQ(codeOf('A'), 65);
  press(VK_SHIFT);
  EXPECT_EQ(codeOf('A'), 97);  // shift lock in the first set: small letters
  EXPECT_EQ(codeOf(VK_CONTROL), 14);
  EXPECT_EQ(t.altCharset, 1);
  EXPECT_EQ(codeOf('A'), 65);
}

TEST_F(Keyboard, CapsLockGivesControlCodes) {
  // The expected codes are the low five bits of the usual ones: 97 gives 1, '2' is 50 and gives
  // 18, and Delete is 127 and gives 31. Enter is already 10 and stays so.
  press(VK_CAPITAL);
  EXPECT_EQ(t.controlLock, 1);
  EXPECT_EQ(codeOf('A'), 1);
  EXPECT_EQ(codeOf(VK_RETURN), 10);
  EXPECT_EQ(codeOf('Z'), 26);
  EXPECT_EQ(codeOf('2'), 18);
  EXPECT_EQ(codeOf(VK_DELETE), 31);
  press(VK_CAPITAL);
  EXPECT_EQ(t.controlLock, 0);
  EXPECT_EQ(codeOf('A'), 'a');
}

struct KeyCase {
  int vk;
  int shiftToggle;
  int setupMode;
  int code;  // -1: nothing delivered
};

// The key, shift and set-up values together tell the cases apart. gtest needs distinct names, so a
// new row must differ from the others in at least one of the three.
std::string caseName(const KeyCase& c) { return "vk_" + std::to_string(c.vk) + "_shift_" + std::to_string(c.shiftToggle) + "_setup_" + std::to_string(c.setupMode); }

// In the alternate set the bracket keys shift like letters: [ unshifted gives 91 + 32 = 123, while
// ] with shift gives 93. The number pad follows the shift toggle too, so its 2 gives 64 like the 2
// of the main row. Rows with set-up mode on expect -1 for keys that otherwise have a code.
const KeyCase kKeyCases[] = {
    {VK_OEM_4, 0, 0, 123}, {VK_OEM_5, 0, 0, 124}, {VK_OEM_6, 1, 0, 93},  // [ \ ]: letters of the set
    {VK_OEM_3, 0, 0, 96},  {VK_OEM_3, 1, 0, 126},
    {VK_OEM_COMMA, 0, 0, 44}, {VK_OEM_COMMA, 1, 0, 60}, {VK_OEM_MINUS, 0, 0, 45},
    {VK_OEM_MINUS, 1, 0, 95}, {VK_OEM_PERIOD, 0, 0, 46}, {VK_OEM_PERIOD, 1, 0, 62},
    {VK_OEM_2, 0, 0, 47},  {VK_OEM_2, 1, 0, 63},  {VK_OEM_PLUS, 0, 0, 61},
    {VK_OEM_PLUS, 1, 0, 43}, {VK_OEM_1, 0, 0, 59}, {VK_OEM_1, 1, 0, 58},
    {VK_OEM_7, 0, 0, 39},  {VK_OEM_7, 1, 0, 34},
    {'0', 0, 0, 48}, {'1', 0, 0, 49}, {'9', 0, 0, 57},
    {'1', 1, 0, 33}, {'2', 1, 0, 64}, {'3', 1, 0, 35}, {'4', 1, 0, 36}, {'5', 1, 0, 37},
    {'6', 1, 0, 94}, {'7', 1, 0, 38}, {'8', 1, 0, 42}, {'9', 1, 0, 40}, {'0', 1, 0, 41},
    {VK_DELETE, 0, 0, 127}, {VK_DELETE, 1, 0, 127},
    {VK_NUMPAD0, 0, 0, 48}, {VK_NUMPAD0 + 7, 0, 0, 55}, {VK_NUMPAD0 + 2, 1, 0, 64},
    {VK_DECIMAL, 0, 0, 46},
    {VK_RETURN, 0, 0, 10}, {VK_BACK, 0, 0, 13}, {VK_SPACE, 0, 0, 32},
    {VK_RIGHT, 0, 0, 25}, {VK_LEFT, 0, 0, 26}, {VK_UP, 0, 0, 28}, {VK_DOWN, 0, 0, 29},
    {VK_RIGHT, 0, 1, -1}, {VK_LEFT, 0, 1, -1},
    {VK_INSERT, 0, 0, -1}, {VK_MULTIPLY, 0, 0, -1}, {VK_SUBTRACT, 0, 0, -1},
    {F(2), 0, 0, 27}, {F(3), 0, 0, 16}, {F(4), 0, 0, 1}, {F(12), 0, 0, 12}, {VK_TAB, 0, 0, 24},
    {F(2), 0, 1, -1}, {VK_TAB, 0, 1, -1},
};

struct KeyTable : Keyboard, ::testing::WithParamInterface<KeyCase> {};

TEST_P(KeyTable, GivesItsCode) {
  const KeyCase& c = GetParam();
  // The states are written directly, because pressing Shift or F8 would bring in the behaviour of
  // those keys as well.
  t.shiftToggle = c.shiftToggle;
  t.setupMode = c.setupMode;
  EXPECT_EQ(codeOf(c.vk), c.code);
}

INSTANTIATE_TEST_SUITE_P(Terminal, KeyTable, ::testing::ValuesIn(kKeyCases), CaseName());

TEST_F(Keyboard, OffLineNothingReachesTheBufferButTheEchoShows) {
  // Off line the code goes to the screen instead: 104 appears as a Cyrillic letter because the
  // alternate set is active.
  t.onLine = 0;
  EXPECT_EQ(codeOf('H'), -1);
  EXPECT_EQ(t.keyReady, 0);
  EXPECT_EQ(row(0), "Х");  // small h of the alternate set
}

TEST_F(Keyboard, OnLineWithoutEchoNothingIsShown) {
  // The fixture sets onLine without pressing F5, so the echo that F5 would have switched off must
  // be cleared by hand.
  t.localEcho = 0;
  EXPECT_EQ(codeOf('H'), 'h');
  EXPECT_EQ(row(0), "");
}

TEST_F(Keyboard, StoppedMachineOnlyEchoes) {
  // The line is still on, yet nothing is delivered while the machine stands still. Shift comes
  // first so that the echoed codes are 72 and 73, which show as Latin letters.
  m.machineRunning = 0;
  press(VK_SHIFT);
  EXPECT_EQ(codeOf('H'), -1);
  EXPECT_EQ(codeOf('I'), -1);
  EXPECT_EQ(row(0), "HI");
}

TEST_F(Keyboard, NumberEntryOrJumpHoldsKeysBack) {
  m.entryActive = 1;
  EXPECT_EQ(codeOf('A'), -1);
  // Cleared before the second check, so that jumpTaken alone has to hold the key back.
  m.entryActive = 0;
  m.jumpTaken = 1;
  EXPECT_EQ(codeOf('A'), -1);
}

TEST_F(Keyboard, KeysAreIgnoredWhileTransmittingOrWithTheKeyboardPicture) {
  t.transmitMode = 1;
  // With the machine stopped a key would normally be echoed, so the empty row at the end shows
  // that the keys were dropped altogether and not merely kept out of the buffer.
  m.machineRunning = 0;
  EXPECT_EQ(codeOf('A'), -1);
  t.transmitMode = 0;
  press(F(1));
  EXPECT_EQ(m.display.keyboardShown, 1);
  EXPECT_EQ(codeOf('A'), -1);
  EXPECT_EQ(row(0), "");
  press(F(1));
  EXPECT_EQ(m.display.keyboardShown, 0);
}

TEST_F(Keyboard, F5GoesOnAndOffLine) {
  t.onLine = 0;
  t.localEcho = 1;
  press(F(5));
  EXPECT_EQ(t.onLine, 1);
  EXPECT_EQ(t.localEcho, 0);
  // A transmission under way is abandoned when the line goes off: both its mode and its position
  // return to 0.
  t.transmitMode = 1;
  t.transmitPos = 300;
  m.machineRunning = 0;
  press(F(5));
  EXPECT_EQ(t.onLine, 0);
  EXPECT_EQ(t.localEcho, 1);
  EXPECT_EQ(t.transmitMode, 0);
  EXPECT_EQ(t.transmitPos, 0);
}

TEST_F(Keyboard, F5KeyDownKeepsItsOwnPressOutOfTheBuffer) {
  // Only down events are sent, so the flag is seen to fall with the next ordinary key and not with
  // the release of F5.
  onKeyDown(m, F(5));
  EXPECT_EQ(t.functionKeyDown, 1);
  onKeyDown(m, 'A');
  EXPECT_EQ(t.functionKeyDown, 0);
}

TEST_F(Keyboard, F6TogglesEchoOnlyOnLine) {
  press(F(6));
  EXPECT_EQ(t.localEcho, 0);
  press(F(6));
  EXPECT_EQ(t.localEcho, 1);
  t.onLine = 0;
  t.localEcho = 0;
  press(F(6));
  EXPECT_EQ(t.localEcho, 1);
}

TEST_F(Keyboard, F7SwitchesTransparentMode) {
  press(F(7));
  EXPECT_EQ(t.transparentMode, 1);
  // Stopping the machine sends Enter to the echo. Its code 10 is stored in a cell and moves the
  // cursor one column instead of starting a new line; 10 + 64 = 74 is the J.
  m.machineRunning = 0;
  press(VK_RETURN);  // echoed as a blinking J
  EXPECT_EQ(t.screenCodes[0], 10);
  EXPECT_EQ(t.cursorPos, 1);
  press(F(7));
  EXPECT_EQ(t.transparentMode, 0);
}

TEST_F(Keyboard, F8SetUpModeAndItsFields) {
  press(F(8));
  EXPECT_EQ(t.setupMode, 1);
  EXPECT_EQ(codeOf('A'), -1);  // set-up mode: codes go nowhere
  EXPECT_EQ(row(0), "");
  // Right and Left choose one of four fields, wrapping at both ends, and Down flips the switch of
  // the current field. The first and last switches start at 0, the two between them at 1.
  press(VK_DOWN);
  EXPECT_EQ(t.wrapToTop, 1);
  press(VK_RIGHT);
  EXPECT_EQ(t.setupField, 2);
  press(VK_DOWN);
  EXPECT_EQ(t.escMode, 0);
  press(VK_RIGHT);
  press(VK_DOWN);
  EXPECT_EQ(t.crNewline, 0);
  press(VK_RIGHT);
  press(VK_DOWN);
  EXPECT_EQ(t.lineEndSwitch, 1);
  press(VK_RIGHT);
  EXPECT_EQ(t.setupField, 1);
  press(VK_LEFT);
  EXPECT_EQ(t.setupField, 4);
  // F9 in set-up mode resets only the switches.
  putTerminalChar(m, 'X');
  press(F(9));
  EXPECT_EQ(t.setupField, 1);
  // Before F9 the sum was 1 + 0 + 0 + 1, so zero shows that the reset cleared the switches. The
  // later F9 outside set-up mode also clears the screen and puts escMode back to 1.
  EXPECT_EQ(t.wrapToTop + t.escMode + t.crNewline + t.lineEndSwitch, 0);
  EXPECT_EQ(row(0), "X");
  press(F(8));
  EXPECT_EQ(t.setupMode, 0);
  press(F(9));  // the terminal reset
  EXPECT_EQ(row(0), "");
  EXPECT_EQ(t.escMode, 1);
}

TEST_F(Keyboard, MachineViewKeysDoNotReachTheTerminal) {
  m.display.viewMode = kViewMachine;
  EXPECT_EQ(codeOf('A'), -1);
  press(VK_CONTROL);
  press(VK_SHIFT);
  // Both values are the starting ones: in this view Ctrl and Shift leave the terminal's modes
  // alone.
  EXPECT_EQ(t.altCharset, 1);
  EXPECT_EQ(t.shiftToggle, 0);
  EXPECT_EQ(row(0), "");
}

TEST_F(Keyboard, ReleasesClearTheHeldFlags) {
  onKeyDown(m, 'A');
  EXPECT_TRUE(t.keyHeld['A']);
  // Set by hand, since one release must clear the held flags of the terminal and of the panel
  // alike.
  m.panel.panelKeyHeld['A'] = true;
  onKeyUp(m, 'A');
  EXPECT_FALSE(t.keyHeld['A']);
  EXPECT_FALSE(m.panel.panelKeyHeld['A']);
}

TEST_F(Keyboard, EndArmingIsClearedByOtherKeys) {
  m.printer.printerEndArmed = 1;
  press('A');
  EXPECT_EQ(m.printer.printerEndArmed, 0);
}

// End twice switches printing off only with no other key between the two
// Ends: which single events in the Display view break that pair.
TEST_F(Keyboard, EndPairIsBrokenByTheTerminalsKeysButNotByTabOrATransmission) {
  struct Case {
    const char* name;
    int vk;
    bool down;            // the press alone (true) or the release alone
    bool transmitting;    // a transmission runs
    bool breaksPair;
  };
  const Case cases[] = {
      {"letter_up", 'A', false, false, true},       {"arrow_down", VK_UP, true, false, true},
      {"letter_down", 'A', true, false, false},     {"on_line", F(5), false, false, true},
      {"echo", F(6), false, false, true},           {"transparent", F(7), false, false, true},
      {"set_up", F(8), false, false, true},         {"reset", F(9), false, false, true},
      {"shift_lock", VK_SHIFT, false, false, true}, {"character_set", VK_CONTROL, false, false, true},
      {"control_lock", VK_CAPITAL, false, false, true}, {"escape_code", F(2), false, false, true},
      {"tab_code", VK_TAB, false, false, false},    {"taken_by_transmission", 'A', false, true, false},
      {"keyboard_picture_while_transmitting", F(1), false, true, true},
  };
  for (const Case& c : cases) {
    // A new machine for each case, because F5 to F9 and the lock keys change modes that would
    // carry over into the next one.
    TestMachine fresh;
    Machine& k = fresh.m;
    k.display.viewMode = kViewDisplay;
    k.machineRunning = 1;
    k.terminal.onLine = 1;
    k.terminal.transmitMode = c.transmitting ? 1 : 0;
    k.printer.printerEndArmed = 1;
    if (c.down)
      onKeyDown(k, c.vk);
    else
      onKeyUp(k, c.vk);
    EXPECT_EQ(k.printer.printerEndArmed, c.breaksPair ? 0 : 1) << c.name;
  }
}

// keysForCode: the strokes it gives produce the code, from several states.
struct KeysForCode : Keyboard, ::testing::WithParamInterface<int> {};

TEST_P(KeysForCode, TypesEveryCode) {
  int state = GetParam();
  // The bits of state are independent: 1 sets the shift toggle, 2 selects the first set and 4
  // turns on the control lock. State 7 starts with all three.
  t.shiftToggle = state & 1;
  if (state & 2) press(VK_CONTROL);
  if (state & 4) press(VK_CAPITAL);
  for (int code = 0; code < 128; ++code) {
    // Asked for anew for each code, since the strokes for the previous code may have left a toggle
    // changed. From state 0, code 65 needs Shift, which is then still on for 66.
    auto strokes = keysForCode(m, code);
    ASSERT_FALSE(strokes.empty()) << code;
    // Emptied once for the whole sequence: a code that a lock key leaves on the way, such as 15
    // from Ctrl, must be replaced by that of the final stroke.
    t.keyBuffer = -1;
    for (const KeyStroke& s : strokes) {
      EXPECT_FALSE(s.shift || s.ctrl);
      press(s.vk);
    }
    EXPECT_EQ(t.keyBuffer, code) << "state " << state;
  }
}

TEST_F(Keyboard, NoKeysForCodesAbove127) {
  EXPECT_TRUE(keysForCode(m, 128).empty());
  EXPECT_TRUE(keysForCode(m, -1).empty());
}

TEST_F(Keyboard, TextBecomesTerminalCodes) {
  EXPECT_EQ(terminalCodesOfText("A z~"), (std::vector<int>{'A', ' ', 'z', '~'}));
  // Small and capital Cyrillic letters share codes, and the last letter has none, so five letters
  // give four codes.
  EXPECT_EQ(terminalCodesOfText("ЮАЧяъ"), (std::vector<int>{96, 97, 126, 113}));
  // A broken lead byte must not swallow the A after it. The literal is split there because a hex
  // escape would otherwise take the A as another digit.
  EXPECT_EQ(terminalCodesOfText("\xff\xc3" "A" "\xe2\x82"), (std::vector<int>{'A'}));  // malformed bytes dropped
}

INSTANTIATE_TEST_SUITE_P(Terminal, KeysForCode, ::testing::Values(0, 1, 2, 3, 4, 7), CaseName());

}  // namespace
