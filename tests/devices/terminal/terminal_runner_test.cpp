// The terminal through the headless runner: typed text, echo and screen output.
#include <gtest/gtest.h>

#include "runner_support.h"
#include "case_names.h"

#include <array>
#include <cstdio>
#include <string>
#include <sys/wait.h>

namespace {


struct RunnerCase {
  const char* args;
  const char* screen;
};

std::string caseName(const RunnerCase& c) { return std::string(c.args); }

const RunnerCase kCases[] = {
    {"menu:display type:HELLO", "HELLO\n"},
    {"menu:display 'type:Hi there, 42!'", "HИ ТХЕРЕ, 42!\n"},  // small letters in the alternate set
    {"menu:display type:AB Enter type:CD", "AB\nCD\n"},
    {"menu:display type:ABC F2 type:D F2 type:D type:X", "AXC\n"},  // ESC D: cursor left
    {"menu:display type:ABC Left type:X", "ABCX\n"},  // SUB acts only without ESC sequences
    {"menu:display type:ABC F9 type:Z", "Z\n"},
    {"menu:display Ctrl type:abc", "abc\n"},  // first set after SI
    {"menu:display 'type:a[b]c'", "А[Б]Ц\n"},
    {"menu:display F7 type:A Enter", "A\n"},  // transparent: LF shown (blank in this phase), no new line
    {"menu:display F5 type:HELLO", ""},       // on line: no local echo
    {"menu:display type:ПРИВЕТ", "ПРИВЕТ\n"},  // Cyrillic letters type their KOI-7 codes
    {"menu:display type:привет", "ПРИВЕТ\n"},
    {"menu:display type:Ёж", "Ж\n"},  // no code for Ё
    {"menu:display", ""},
};

struct TerminalRunner : ::testing::TestWithParam<RunnerCase> {};

TEST_P(TerminalRunner, PrintsTheScreen) {
  EXPECT_EQ(runnerScreen(GetParam().args), GetParam().screen) << GetParam().args;
}

INSTANTIATE_TEST_SUITE_P(Terminal, TerminalRunner, ::testing::ValuesIn(kCases), CaseName());

}  // namespace
