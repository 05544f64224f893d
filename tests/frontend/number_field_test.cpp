// The number dialog's field and the runner's --number read the same text the
// same way: blanks first, then digits up to the first other character, and
// anything unreadable or above 32 bits as 0, never wrapped.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "case_names.h"
#include "d328-run/options.h"
#include "frontend/front_end.h"

namespace {

// Feeds each text to readNumberField and then to parseRunOptions as the value of --number, and
// expects one and the same number from both. The table of texts at the end drives the single test
// body, so a new edge case needs one more row with a unique name.
struct FieldCase {
  const char* name;
  std::string text;
  unsigned value;
};

class NumberField : public ::testing::TestWithParam<FieldCase> {};

TEST_P(NumberField, DialogAndRunnerReadTheSameValue) {
  const FieldCase& c = GetParam();
  EXPECT_EQ(readNumberField(c.text), c.value);

  // The second --number shows that the text before it is taken as a value even when it is empty or
  // looks like an option, as "-5" does. argv points into these strings, so words must not grow or
  // shrink once the pointers are collected.
  std::vector<std::string> words{"d328-run", "--number", c.text, "--number", "7"};
  std::vector<char*> argv;
  for (auto& w : words) argv.push_back(w.data());
  RunOptions options;
  ASSERT_FALSE(parseRunOptions(static_cast<int>(argv.size()), argv.data(), options));
  EXPECT_EQ(options.numbers, (std::vector<unsigned>{c.value, 7}));
}

// The wrap cases are one turn past a limit: 4294967297 is 2^32 + 1 and would come out as 1 if cut
// to 32 bits, 18446744073709551617 is 2^64 + 1. The twenty digits that make 42 show that the value
// counts, not the length.
INSTANTIATE_TEST_SUITE_P(
    Edges, NumberField,
    ::testing::Values(FieldCase{"zero", "0", 0}, FieldCase{"one", "1", 1}, FieldCase{"plain", "250", 250},
                      FieldCase{"largest", "4294967295", 4294967295u},
                      FieldCase{"one_past_32_bits", "4294967296", 0}, FieldCase{"wraps_to_one", "4294967297", 0},
                      FieldCase{"wraps_to_ten", "4294967306", 0},
                      FieldCase{"twenty_digits", "18446744073709551615", 0},
                      FieldCase{"past_64_bits", "18446744073709551617", 0},
                      FieldCase{"twenty_digits_with_leading_zeros", "00000000000000000042", 42},
                      FieldCase{"plus_sign", "+5", 0}, FieldCase{"minus_sign", "-5", 0},
                      FieldCase{"minus_one", "-1", 0}, FieldCase{"leading_blanks", "   12", 12},
                      FieldCase{"leading_tab", "\t12", 12}, FieldCase{"trailing_blank", "12 ", 12},
                      FieldCase{"blank_inside", "1 2", 1}, FieldCase{"letters_after", "12abc", 12},
                      FieldCase{"hex_prefix", "0x10", 0}, FieldCase{"letters_only", "abc", 0},
                      FieldCase{"blanks_only", "   ", 0}, FieldCase{"empty", "", 0},
                      FieldCase{"blank_then_sign", " -3", 0}, FieldCase{"decimal_point", "3.9", 3}),
    CaseName());

}  // namespace
