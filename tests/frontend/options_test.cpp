// The option keys of the keyboard picture: the switch questions, FPS, the
// version, segments, state register, memory mode, delay and the WAV device.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "core/vk.h"
#include "case_names.h"
#include "test_support.h"
#include "frontend/front_end.h"

namespace {

// Presses option keys through onKeyUp on a test machine and checks the boxes its host records,
// together with the machine fields the answers change. The fixture first brings up the display
// view with the keyboard picture, where the option letters work, and empties the box list. A test
// queues its answers before the key press, because the questions are put and answered inside
// onKeyUp. Boxes pile up over several presses within a test, so box(i) counts from the start of
// the test and not from the last key.
struct OptionsTest : ::testing::Test {
  TestMachine t;
  OptionsTest() {
    t.m.display.viewMode = kViewDisplay;
    t.m.display.keyboardShown = 1;
    t.host.boxes.clear();
  }
  // Replaces the whole queue, so answers left over from an earlier press do not leak into the next
  // one.
  void answer(std::initializer_list<Answer> a) { t.host.answers.assign(a.begin(), a.end()); }
  // at() throws when fewer boxes came up than expected, so the test fails there instead of reading
  // past the end.
  const RecordedBox& box(size_t i) const { return t.host.boxes.at(i); }
};

// A switch option: the key, the option, the caption, and the texts when off and on.
struct SwitchCase {
  int vk;
  // Reading and writing go through functions because the 'R' switch is an enum inside quiet, which
  // a pointer to an int member of Machine cannot reach.
  std::function<int(const Machine&)> read;
  std::function<void(Machine&, int)> write;
  const char* caption;
  const char* textOff;
  const char* textOn;
};

// A switch kept as a plain int field of the machine.
template <int Machine::*Field>
SwitchCase intSwitch(int vk, const char* caption, const char* textOff, const char* textOn) {
  // Field is a template argument and so a constant, which is why the lambdas need no capture.
  return {vk, [](const Machine& m) { return m.*Field; }, [](Machine& m, int v) { m.*Field = v; }, caption, textOff,
          textOn};
}

// The cases use capital letters as virtual keys, so the cast gives names such as key_C. GoogleTest
// wants the names within a suite to differ, so a key can stand in the table once.
std::string caseName(const SwitchCase& c) { return "key_" + std::string(1, static_cast<char>(c.vk)); }

class SwitchOption : public OptionsTest, public ::testing::WithParamInterface<SwitchCase> {};

TEST_P(SwitchOption, AsksWithItsTextAndYesTurnsTheSwitchOver) {
  const SwitchCase& c = GetParam();
  // Set by hand because the switches do not all start at 0: xyTablo is 1 on a fresh machine.
  c.write(t.m, 0);
  answer({Answer::No});
  onKeyUp(t.m, c.vk);
  ASSERT_EQ(t.host.boxes.size(), 1u);
  EXPECT_EQ(box(0).caption, c.caption);
  EXPECT_EQ(box(0).text, c.textOff);
  EXPECT_EQ(box(0).buttons, Buttons::YesNo);
  EXPECT_EQ(box(0).icon, Icon::Question);
  EXPECT_EQ(c.read(t.m), 0);

  // Yes takes the switch from 0 to 1, and the third press takes it back to 0. That third press
  // made box 2, the first one to carry the "on" text.
  answer({Answer::Yes});
  onKeyUp(t.m, c.vk);
  EXPECT_EQ(c.read(t.m), 1);
  answer({Answer::Yes});
  onKeyUp(t.m, c.vk);
  EXPECT_EQ(box(2).text, c.textOn);
  EXPECT_EQ(c.read(t.m), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Keys, SwitchOption,
    ::testing::Values(
        intSwitch<&Machine::xyTablo>('C', " 'Otsvetka' ",
                   "mode of OUTOWC :  X-Y-tablo 'OFF'.  Change? ", "mode of OUTOWC :  X-Y-tablo 'ON'.  Change? "),
        intSwitch<&Machine::skipLoadrBlocks>('L', " Skip 256-bytes 'LOADR-blocks' ",
                   " mode of LOADP, LOADX and FORW :  skip LOADR-blocks 'OFF'.  Change? ",
                   " mode of LOADP, LOADX and FORW :  skip LOADR-blocks 'ON'.  Change? "),
        intSwitch<&Machine::detectRare>('K', " Detection of RES, INFS, WTRT, ... ",
                   "    detection of rare commands :  'OFF'.  Change?    ",
                   "    detection of rare commands :  'ON'.  Change?    "),
        intSwitch<&Machine::detectOP>('O', " To show or not to show PC, when OP detected ",
                                      "    detection OP :  'OFF'.  Change?    ",
                                      "    detection OP :  'ON'.  Change?    "),
        SwitchCase{'R', [](const Machine& m) { return static_cast<int>(m.quiet.detectRTS); },
                   [](Machine& m, int v) { m.quiet.detectRTS = static_cast<RtsDetection>(v); },
                   " To show or not to show PC, when RTS detected ", "    detection RTS :  'OFF'.  Change?    ",
                   "    detection RTS :  'ON'.  Change?    "},
        intSwitch<&Machine::showMinusZero>('E', " To show or not to show E = -0 ",
                   " show E = -0 :  'OFF'.  Change? ", " show E = -0 :  'ON'.  Change? "),
        intSwitch<&Machine::wavDeviceOn>('U', " Status of Our Wav-File-Device ",
                   " Ustroistvo: OFF.  Change ? ", " Ustroistvo: ON.  Change ? ")), CaseName());

// xyTablo still has its starting value 1 at the end, so a 'C' that got through and turned it over
// would show up here as 0.
TEST_F(OptionsTest, OptionLettersDoNothingWhileTheScreenIsShown) {
  t.m.display.keyboardShown = 0;
  for (int vk : {'4', 'M', 'D', 'F', 'V', 'C', 'L', 'S', 'K', 'O', 'R', 'P', 'E', 'A'}) onKeyUp(t.m, vk);
  EXPECT_TRUE(t.host.boxes.empty());
  EXPECT_EQ(t.m.xyTablo, 1);
}

// Detection has a third state besides off and on. Yes must lead from it to Off, not on to another
// kind of detection.
TEST_F(OptionsTest, StepModeCountsAsOnForTheRtsQuestion) {
  t.m.quiet.detectRTS = RtsDetection::StepMode;
  answer({Answer::Yes});
  onKeyUp(t.m, 'R');
  EXPECT_EQ(box(0).text, "    detection RTS :  'ON'.  Change?    ");
  EXPECT_EQ(t.m.quiet.detectRTS, RtsDetection::Off);
}

// Unlike the switch questions, the answer itself is the new value: No on a shown FPS gives 0,
// where a switch would have stayed at 1.
TEST_F(OptionsTest, ShowFpsFollowsTheAnswer) {
  answer({Answer::Yes});
  onKeyUp(t.m, 'F');
  EXPECT_EQ(box(0).text, "Show FPS ?");
  EXPECT_EQ(box(0).caption, "Show FPS?");
  EXPECT_EQ(t.m.display.showFps, 1);
  answer({Answer::No});
  onKeyUp(t.m, 'F');
  EXPECT_EQ(t.m.display.showFps, 0);
}

TEST_F(OptionsTest, VersionIsAnInformationBox) {
  onKeyUp(t.m, 'V');
  ASSERT_EQ(t.host.boxes.size(), 1u);
  EXPECT_EQ(box(0).text, " tresmo  D3-28  128k  v.1.2   compiled:  16.02.2023 ");
  EXPECT_EQ(box(0).caption, " Info  -  version  of  program : ");
  EXPECT_EQ(box(0).buttons, Buttons::Ok);
  EXPECT_EQ(box(0).icon, Icon::Information);
}

// The four pages get different numbers so that a swapped pair would show in the text, which runs
// from P3 down to P0. The first press relies on the machine starting in 128k mode; with memMode128
// at 0 the mode takes the place of EqSeg.
TEST_F(OptionsTest, SegmentsShowEqSegIn128kAndTheModeIn32k) {
  t.m.P0 = 1;
  t.m.P1 = 2;
  t.m.P2 = 3;
  t.m.P3 = 15;
  t.m.EqSeg = 0;
  onKeyUp(t.m, 'S');
  EXPECT_EQ(box(0).caption, " Info:  current segments on pages P3, P2, P1, P0.");
  EXPECT_EQ(box(0).text, " Segments :   P3 = 15 ,   P2 = 3 ,   P1 = 2 ,   P0 = 1 .    EqSeg = 0 .");
  EXPECT_EQ(box(0).icon, Icon::Information);
  t.m.memMode128 = 0;
  onKeyUp(t.m, 'S');
  EXPECT_EQ(box(1).text, " Segments :   P3 = 15 ,   P2 = 3 ,   P1 = 2 ,   P0 = 1 .    Mode :  32 k .");
}

// The question comes back after each Yes with the bit turned over: 3, 7, 3, 7. The No at the
// fourth box leaves 7. The two values differ by 4, the bit that the text calls b4.
TEST_F(OptionsTest, StateRegisterB4SwitchesBetween3And7UntilNo) {
  answer({Answer::Yes, Answer::Yes, Answer::Yes, Answer::No});
  onKeyUp(t.m, '4');
  ASSERT_EQ(t.host.boxes.size(), 4u);
  EXPECT_EQ(box(0).caption, "Change b4?");
  EXPECT_EQ(box(0).text, "State-reg:   tetraB = 3    with   bit b4 = 0 .");
  EXPECT_EQ(box(1).text, "State-reg:   tetraB = 7    with   bit b4 = 1 .");
  EXPECT_EQ(box(2).text, "State-reg:   tetraB = 3    with   bit b4 = 0 .");
  EXPECT_EQ(t.m.stateTetradB, 7);
}

// 5 is neither 3 nor 7, so there is no pair to switch within and the box has only Ok. Its bit of
// value 4 is set, hence "b4 = 1".
TEST_F(OptionsTest, StateRegisterB4IsOnlyShownWhenOddOrRunning) {
  t.m.stateTetradB = 5;
  onKeyUp(t.m, '4');
  EXPECT_EQ(box(0).caption, "Info");
  EXPECT_EQ(box(0).text, "State-reg:   tetraB = 5    with   bit b4 = 1 .");
  EXPECT_EQ(box(0).buttons, Buttons::Ok);
  EXPECT_EQ(t.m.stateTetradB, 5);

  // Back to 3, a value that could be switched, so that only the running machine stands in the way.
  t.m.stateTetradB = 3;
  t.m.machineRunning = 1;
  onKeyUp(t.m, '4');
  EXPECT_EQ(box(1).caption, "D3-28 in program mode. Reset tresmo before changing b4.");
  EXPECT_EQ(box(1).buttons, Buttons::Ok);
  EXPECT_EQ(t.m.stateTetradB, 3);
}

// The questions go from 128 k to 32 k and back to 128 k, where No ends them. P0 = 3 and EqSeg = 2
// are marks that differ from the 12 and -1 expected later; coming back to 128 k does not restore
// them.
TEST_F(OptionsTest, MemoryModeTwiceYesReturnsToTheFirstMode) {
  t.m.P0 = 3;
  t.m.EqSeg = 2;
  answer({Answer::Yes, Answer::Yes, Answer::No});
  onKeyUp(t.m, 'M');
  ASSERT_EQ(t.host.boxes.size(), 3u);
  EXPECT_EQ(box(0).caption, "Change Memory Mode :  32k  or 128k ?");
  EXPECT_EQ(box(0).text, "  Memory mode :  128 k .   Change ? ");
  EXPECT_EQ(box(1).text, "  Memory mode :  32 k .   Change ? ");
  EXPECT_EQ(box(2).text, "  Memory mode :  128 k .   Change ? ");
  EXPECT_EQ(t.m.memMode128, 1);
  // Going down to 32 k put the pages back.
  EXPECT_EQ(t.m.P0, 12);
  EXPECT_EQ(t.m.EqSeg, -1);
}

// No answer is queued: a running machine gets an Ok box whose text lacks "Change ?", and the mode
// stays.
TEST_F(OptionsTest, MemoryModeWhileRunningOnlyShowsIt) {
  t.m.machineRunning = 1;
  onKeyUp(t.m, 'M');
  ASSERT_EQ(t.host.boxes.size(), 1u);
  EXPECT_EQ(box(0).caption, "D3-28 in program mode. Reset tresmo before changing memory.");
  EXPECT_EQ(box(0).text, " Memory mode :  128 k . ");
  EXPECT_EQ(box(0).buttons, Buttons::Ok);
  EXPECT_EQ(t.m.memMode128, 1);
}

// The four answers go to the boxes in order: Yes to changing the delay, Yes to opening the number
// dialog, No to changing the new value again, Yes to switching PAUSER. The 250 is what the dialog
// returns between the second and third box.
TEST_F(OptionsTest, DelayCalibrationSetsTheDelayThroughTheDialogAndAsksAboutPauser) {
  // Marked as held beforehand so that the check at the end shows the key being released on the
  // way.
  t.m.panel.panelKeyHeld['S'] = true;
  t.host.numbers = {250};
  answer({Answer::Yes, Answer::Yes, Answer::No, Answer::Yes});
  onKeyUp(t.m, 'D');
  ASSERT_EQ(t.host.boxes.size(), 4u);
  // The virtual clock fits ten 10 ms sleeps into 100 ms.
  EXPECT_EQ(box(0).text, " '100 ms on this PC' = 10 \u00B7 sleep 10 ,   dwN_delay = 0 . ");
  EXPECT_EQ(box(0).caption, "Change delay?");
  EXPECT_EQ(box(1).text, " No delay:   dwN_delay = 0 . ");
  EXPECT_EQ(box(1).caption, "Change dwN_delay?");
  EXPECT_EQ(box(2).text, " dwN_delay = 250  ( cycles before sleep 1 ms ) ");
  EXPECT_EQ(box(3).text, " PAUSER  is  short:    it  doesn't  depend  on  R10.   Change? ");
  EXPECT_EQ(box(3).caption, "Change PAUSER?");
  EXPECT_EQ(t.m.quiet.dwN_delay, 250u);
  EXPECT_EQ(t.m.pauserUsesR10, 1);
  EXPECT_FALSE(t.m.panel.panelKeyHeld['S']);
  ASSERT_EQ(t.host.dialogs.size(), 1u);
  EXPECT_EQ(t.host.dialogs[0].title, "Input  integer  positive  number  or  zero");
  EXPECT_EQ(t.host.dialogs[0].label, "Cycles before sleep 1 ms");
  EXPECT_EQ(t.host.dialogs[0].note, "(  no  delay  if  zero  )");
}

// No number is queued, so the dialog returns none and the 7 stays. A delay other than zero also
// changes the wording of the second box, and PAUSER starts from its other state to cover its other
// text.
TEST_F(OptionsTest, DelayDialogCancelKeepsTheDelay) {
  t.m.quiet.dwN_delay = 7;
  t.m.pauserUsesR10 = 1;
  answer({Answer::Yes, Answer::Yes, Answer::No, Answer::No});
  onKeyUp(t.m, 'D');
  ASSERT_EQ(t.host.boxes.size(), 4u);
  EXPECT_EQ(box(1).text, " dwN_delay = 7  ( cycles before sleep 1 ms ) ");
  EXPECT_EQ(box(3).text, " PAUSER  depends  on  R10.   Change? ");
  EXPECT_EQ(t.m.quiet.dwN_delay, 7u);
  EXPECT_EQ(t.m.pauserUsesR10, 1);
}

// No at the first box skips both the dwN_delay question and the number dialog, but PAUSER is still
// asked about.
TEST_F(OptionsTest, DelayNoGoesStraightToPauser) {
  answer({Answer::No, Answer::No});
  onKeyUp(t.m, 'D');
  ASSERT_EQ(t.host.boxes.size(), 2u);
  EXPECT_EQ(box(1).caption, "Change PAUSER?");
  EXPECT_TRUE(t.host.dialogs.empty());
}

// printSmall is the switch and mode picks the kind of printing: 0 for mhti-128c, 1 for
// print-screen. texts holds one entry for each expected box, so its size is also the expected
// number of questions.
struct PrintCase {
  int printSmall, mode;
  std::vector<Answer> answers;
  std::vector<std::string> texts;
  int printSmallAfter, modeAfter;
};

// Built from the start values and the number of answers, not the answers themselves. Two cases
// alike in these three would get the same name, which GoogleTest rejects.
std::string caseName(const PrintCase& c) { return "small_" + std::to_string(c.printSmall) + "_mode_" + std::to_string(c.mode) + "_answers_" + std::to_string(c.answers.size()); }

class PrintSmallLetters : public OptionsTest, public ::testing::WithParamInterface<PrintCase> {};

TEST_P(PrintSmallLetters, AsksAndSwitches) {
  const PrintCase& c = GetParam();
  t.m.printSmall = c.printSmall;
  t.m.printSmallMode = c.mode;
  t.host.answers.assign(c.answers.begin(), c.answers.end());
  onKeyUp(t.m, 'P');
  // Must stop the test on a mismatch, since the loop below uses one index for both lists.
  ASSERT_EQ(t.host.boxes.size(), c.texts.size());
  for (size_t i = 0; i < c.texts.size(); ++i) {
    EXPECT_EQ(box(i).text, c.texts[i]);
    EXPECT_EQ(box(i).caption, " To print or not to print Small Letters ");
  }
  EXPECT_EQ(t.m.printSmall, c.printSmallAfter);
  EXPECT_EQ(t.m.printSmallMode, c.modeAfter);
}

const char* kMhtiOff = " Print Small Letters,  mhti-128c print mode :  'OFF'.  Enable? ";
const char* kScreenOff = " Print Small Letters,  print-screen mode :  'OFF'.  Enable? ";

// While off, mhti-128c is offered first and print-screen only after a No; the Yes that ends it
// also sets the mode, so the first case goes from mode 1 to 0. While on, only the current mode is
// asked about, and Yes clears printSmall but keeps the mode.
INSTANTIATE_TEST_SUITE_P(
    Answers, PrintSmallLetters,
    ::testing::Values(
        PrintCase{0, 1, {Answer::Yes}, {kMhtiOff}, 1, 0},
        PrintCase{0, 1, {Answer::No, Answer::Yes}, {kMhtiOff, kScreenOff}, 1, 1},
        PrintCase{0, 0, {Answer::No, Answer::No}, {kMhtiOff, kScreenOff}, 0, 0},
        PrintCase{1, 1, {Answer::Yes}, {" Print Small Letters,  print-screen mode :  'ON'.  Disable? "}, 0, 1},
        PrintCase{1, 0, {Answer::No}, {" Print Small Letters,  mhti-128c print mode :  'ON'.  Disable? "}, 1, 0}), CaseName());

// No ends it after this one box.
TEST_F(OptionsTest, DisassemblerQuestion) {
  answer({Answer::No});
  onKeyUp(t.m, 'A');
  ASSERT_EQ(t.host.boxes.size(), 1u);
  EXPECT_EQ(box(0).caption, " Try to run Disassembler ");
  EXPECT_EQ(box(0).text, " To print mnemocodes (disassembling) of the program ? ");
}

TEST_F(OptionsTest, EveryQuestionStandsOnABlankFrameAndIsFollowedByARedraw) {
  // Counted from here, because frames may have been drawn before the key press. One question gives
  // exactly one blank frame, while the redraw after it is checked only as a lower bound.
  const int blank = t.host.framesBlank, drawn = t.host.framesDrawn;
  answer({Answer::Yes});
  onKeyUp(t.m, 'C');
  EXPECT_EQ(t.host.framesBlank, blank + 1);
  EXPECT_GE(t.host.framesDrawn, drawn + 1);
}

}  // namespace
