// Reading a label file: its lines, comments, blanks and the errors with their line.
#include <gtest/gtest.h>

#include <string>

#include "disasm/label_table.h"

namespace {

TEST(LabelTableRead, LinesBlanksAndComments) {
  LabelTable t;
  std::string why;
  // CR LF lines, tabs, blank and comment lines, a last line without its line feed.
  ASSERT_TRUE(t.read("; labels\r\n\r\nloop\t00011\r\n\n  done 23  \nmain.back 00030", why)) << why;
  EXPECT_EQ(t.address("loop"), 11);
  EXPECT_EQ(t.address("done"), 23);
  EXPECT_EQ(t.address("main.back"), 30);
  EXPECT_EQ(t.address("labels"), std::nullopt);
  EXPECT_EQ(t.nameOf(13), "loop+2");
  EXPECT_TRUE(t.read("", why));
  EXPECT_EQ(t.address("loop"), std::nullopt) << "an empty file leaves no label";
}

TEST(LabelTableRead, ErrorsNameTheirLineAndKeepTheTable) {
  const struct {
    const char* text;
    const char* why;
  } cases[] = {
      {"loop 00011 extra\n", "line 1: needs NAME ADDRESS"},
      {"loop\n", "line 1: needs NAME ADDRESS"},
      {"\n\n; c\nloop 1\n9lives 2\n", "line 5: not a label name: 9lives"},
      {"a 1\r\nb\r\n", "line 2: needs NAME ADDRESS"},
      {"a 32768", "line 1: not an address 0..32767: 32768"},
      {"a 1\na 2\n", "line 2: label a given twice"},
  };
  for (const auto& c : cases) {
    LabelTable t;
    std::string why;
    ASSERT_TRUE(t.read("kept 5\n", why));
    EXPECT_FALSE(t.read(c.text, why)) << c.text;
    EXPECT_EQ(why, c.why) << c.text;
    EXPECT_EQ(t.address("kept"), 5) << c.text;
  }
}

}  // namespace
