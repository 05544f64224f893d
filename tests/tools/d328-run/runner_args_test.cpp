// The runner's own numbers are read strictly: digits only, in range; anything
// else is a usage error before the machine starts.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "d328-run/options.h"
#include "frontend/front_end.h"
#include "runner_support.h"
#include "core/vk.h"

using ::testing::HasSubstr;

namespace {

// Parses arguments given without the program name; the usage error or "".
std::string parseArgs(const std::vector<std::string>& args, RunOptions& options) {
  // The parser expects the program name in the first place, as main receives it.
  std::vector<std::string> words{"d328-run"};
  words.insert(words.end(), args.begin(), args.end());
  std::vector<char*> argv;
  // These pointers lead into the strings of words, so words must not change or go away before the
  // parser returns.
  for (auto& w : words) argv.push_back(w.data());
  auto error = parseRunOptions(static_cast<int>(argv.size()), argv.data(), options);
  return error ? *error : "";
}

// One command line and whether the parser should accept it; name becomes the test's name and so
// must be unique.
struct ArgsCase {
  const char* name;
  std::vector<std::string> args;
  bool accepted;
};

class RunnerArgs : public ::testing::TestWithParam<ArgsCase> {};

// Only acceptance is compared, and the error text is printed when a case goes wrong.
TEST_P(RunnerArgs, AcceptOrExplain) {
  RunOptions options;
  const std::string error = parseArgs(GetParam().args, options);
  EXPECT_EQ(error.empty(), GetParam().accepted) << error;
}

// The big numbers are chosen to look valid if they wrap. 4294967305 is 2^32 + 9 and
// 18446744073709551625 is 2^64 + 9, so both would pass for F9, and 4294967296 would pass for Num0.
// The step limit of 10^18 fits in 64 bits, so one more tests the range check and twenty nines test
// the overflow. The value of --number is text for a dialog, so a sign or a large number is fine
// there.
INSTANTIATE_TEST_SUITE_P(
    Cases, RunnerArgs,
    ::testing::Values(
        ArgsCase{"steps_zero", {"--steps", "0"}, true}, ArgsCase{"steps_fifty", {"--steps", "50"}, true},
        ArgsCase{"steps_at_the_limit", {"--steps", "1000000000000000000"}, true},
        ArgsCase{"steps_past_the_limit", {"--steps", "1000000000000000001"}, false},
        ArgsCase{"steps_past_64_bits", {"--steps", "99999999999999999999"}, false},
        ArgsCase{"steps_negative", {"--steps", "-1"}, false}, ArgsCase{"steps_plus", {"--steps", "+5"}, false},
        ArgsCase{"steps_blank", {"--steps", " 5"}, false}, ArgsCase{"steps_exponent", {"--steps", "1e3"}, false},
        ArgsCase{"steps_empty", {"--steps", ""}, false}, ArgsCase{"steps_missing", {"--steps"}, false},
        ArgsCase{"f_keys", {"F1", "F9", "F12", "Shift+F10"}, true},
        ArgsCase{"f_zero", {"F0"}, false}, ArgsCase{"f_thirteen", {"F13"}, false},
        ArgsCase{"f_overflowing_to_nine", {"F4294967305"}, false},
        ArgsCase{"f_past_64_bits", {"Ctrl+F18446744073709551625"}, false}, ArgsCase{"f_sign", {"F+9"}, false},
        ArgsCase{"num_keys", {"Num0", "Num9"}, true}, ArgsCase{"num_ten", {"Num10"}, false},
        ArgsCase{"num_sign", {"Num-1"}, false}, ArgsCase{"num_overflowing", {"Num4294967296"}, false},
        ArgsCase{"number_is_dialog_text", {"--number", "99999999999"}, true},
        ArgsCase{"number_signed_is_dialog_text", {"--number", "-5"}, true},
        ArgsCase{"number_missing", {"--number"}, false},
        ArgsCase{"box_limit_one", {"--box-limit", "1"}, true},
        ArgsCase{"box_limit_zero", {"--box-limit", "0"}, false},
        ArgsCase{"box_limit_past_its_range", {"--box-limit", "1000000001"}, false}),
    [](const ::testing::TestParamInfo<ArgsCase>& info) { return std::string(info.param.name); });

// F keys count from 1 and Num keys from 0, so F9 is VK_F1 + 8 but Num7 is VK_NUMPAD0 + 7.
TEST(RunnerArgs, NumbersInTokensSelectTheirKeys) {
  EXPECT_EQ(parseKeyToken("F9")->vk, VK_F1 + 8);
  EXPECT_EQ(parseKeyToken("F12")->vk, VK_F1 + 11);
  EXPECT_EQ(parseKeyToken("Num7")->vk, VK_NUMPAD0 + 7);
  RunOptions options;
  ASSERT_EQ(parseArgs({"--steps", "18", "F2"}, options), "");
  EXPECT_EQ(options.stepLimit, 18u);
  // The 18 belongs to --steps and must not appear as a token. The size is asserted before the
  // first token is read.
  ASSERT_EQ(options.tokens.size(), 1u);
  EXPECT_EQ(options.tokens[0].text, "F2");
}

// Runs the real program, since the exit status and the prefixed message are not visible through
// the parser alone.
TEST(RunnerArgs, BadNumbersExitWithTwoAndSaySo) {
  for (const char* args : {"--steps -1", "--steps 99999999999999999999", "F4294967305", "Num10"}) {
    RunnerResult r = runRunner(args);
    EXPECT_EQ(r.status, 2) << args;
    EXPECT_THAT(r.out, HasSubstr("d328-run: ")) << args;
  }
  EXPECT_THAT(runRunner("--steps -1").out, HasSubstr("--steps needs a number 0..1000000000000000000"));
}

}  // namespace

// Each option sets its own flag and leaves the other clear, and neither needs a token after it.
// The version text is compared with the build's D328_VERSION, so the two cannot drift apart.
TEST(RunnerVersion, VersionAndHelpAreReadAndTheVersionIsTheBuilds) {
  RunOptions version;
  EXPECT_EQ(parseArgs({"--version"}, version), "");
  EXPECT_TRUE(version.version);
  EXPECT_FALSE(version.help);
  EXPECT_EQ(std::string(kRunnerVersion), std::string("d328-run ") + D328_VERSION + "\n");
  EXPECT_THAT(kRunnerUsage, HasSubstr("--version"));
  RunOptions help;
  EXPECT_EQ(parseArgs({"--help"}, help), "");
  EXPECT_TRUE(help.help);
  EXPECT_FALSE(help.version);
}
