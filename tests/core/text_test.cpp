// The words of a text between blanks, as the monitor and the label files split them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/text.h"

namespace {

TEST(BlankSeparatedWords, EveryBlankOfTheCLocaleSeparates) {
  using Words = std::vector<std::string>;
  const struct {
    std::string text;
    Words words;
  } cases[] = {
      {"", {}},
      {" \t\n\v\f\r", {}},
      {"go", {"go"}},
      {"break  loop+2", {"break", "loop+2"}},
      {"\tset X\t-1.5E-3 \r", {"set", "X", "-1.5E-3"}},
      {"a\vb\fc\nd", {"a", "b", "c", "d"}},
      {std::string("x\0y z", 5), {std::string("x\0y", 3), "z"}},
  };
  for (const auto& c : cases) EXPECT_EQ(blankSeparatedWords(c.text), c.words) << c.text;
}

}  // namespace
