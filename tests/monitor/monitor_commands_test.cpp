// The monitor's command table: docs/monitor.md's table of commands is the
// table's (name, arguments, short forms, help line), help lists every command
// with its short forms, and each short form reaches its command.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>

#include "monitor/monitor.h"
#include "channel_temp_dir.h"
#include "test_support.h"

using ::testing::HasSubstr;

namespace {

std::vector<std::string> wordsOf(const std::string& text) {
  std::istringstream in(text);
  std::vector<std::string> words;
  for (std::string w; in >> w;) words.push_back(w);
  return words;
}

std::string withoutBackticks(std::string s) {
  std::erase(s, '`');
  return s;
}

// The doc's row for a command: a pipe inside the command is written \|.
std::string docRow(const Monitor::Command& c) {
  std::string form = c.name;
  if (*c.arguments) form.append(" ").append(c.arguments);
  std::string escaped;
  for (char ch : form) escaped += ch == '|' ? std::string("\\|") : std::string(1, ch);
  std::string shorts;
  for (const std::string& s : wordsOf(c.shortForms)) shorts += (shorts.empty() ? "`" : ", `") + s + "`";
  return "| `" + escaped + "` | " + shorts + " | " + c.help + " |";
}

TEST(MonitorCommands, TheDocumentsTableIsTheCommandTable) {
  const std::string doc = readWholeFile(std::filesystem::path(D328_SOURCE_DIR) / "docs" / "monitor.md");
  const size_t start = doc.find("| Command | Short | What it does |\n|---|---|---|\n");
  ASSERT_NE(start, std::string::npos);
  std::istringstream rows(doc.substr(doc.find("|---|---|---|\n", start) + 14));
  std::vector<std::string> documented;
  for (std::string row; std::getline(rows, row) && row.rfind("|", 0) == 0;) {
    // The help column may mark names with backticks; the table's line has none.
    const size_t third = row.find(" | ", row.find(" | ") + 3);
    documented.push_back(row.substr(0, third) + withoutBackticks(row.substr(third)));
  }
  std::vector<std::string> table;
  for (const Monitor::Command& c : Monitor::commands()) table.push_back(docRow(c));
  EXPECT_EQ(documented, table);
}

// A shell with no keys, runs or states, for the commands that need none.
class NoShell : public MonitorShell {
  std::string press(const std::vector<std::string>&) override { return "no keys"; }
  bool runUntilStop() override { return false; }
  bool saveState(const std::string&) override { return false; }
  bool loadState(const std::string&) override { return false; }
};

TEST(MonitorCommands, HelpListsEveryCommandAndEveryShortFormReachesIt) {
  TestMachine t;
  NoShell shell;
  Monitor monitor(t.m, shell);
  const std::string help = monitor.execute("help");
  EXPECT_EQ(help, monitor.execute("?"));
  for (const Monitor::Command& c : Monitor::commands()) {
    EXPECT_TRUE(help.rfind(c.name, 0) == 0 || help.find(std::string("\n") + c.name) != std::string::npos)
        << "help lists " << c.name;
    // A short form given a wrong argument answers as the long name does.
    for (const std::string& s : wordsOf(c.shortForms)) {
      if (std::string(c.name) == "quit") continue;
      EXPECT_EQ(monitor.execute(s + " 1 2 3 4 5 x"), monitor.execute(std::string(c.name) + " 1 2 3 4 5 x")) << s;
    }
  }
  EXPECT_THAT(help, HasSubstr("help (h, ?)")) << "help lists itself";
  EXPECT_EQ(monitor.execute("frobnicate"), "error: unknown command frobnicate (help lists the commands)\n");
  EXPECT_EQ(monitor.execute("show frames"), "error: show needs breaks\n");
  EXPECT_EQ(monitor.execute("save"), "error: save needs state FILE\n");
}

TEST(MonitorCommands, SetTakesANumberAsKeyed) {
  TestMachine t;
  NoShell shell;
  Monitor monitor(t.m, shell);
  const struct {
    const char* keyed;
    const char* x;
  } cases[] = {
      {"1", "X  0 100000000000 0 01\n"},       {"-1.5E-3", "X  1 150000000000 1 02\n"},
      {"+.5", "X  0 500000000000 0 00\n"},     {"12.", "X  0 120000000000 0 02\n"},
      {"7.25e+12", "X  0 725000000000 0 13\n"}, {"0E0", "X  0 000000000000 0 00\n"},
      {"3e-099", "X  0 300000000000 1 98\n"},  {"-0", "X  0 000000000000 0 00\n"},
  };
  for (const auto& c : cases) EXPECT_EQ(monitor.execute(std::string("set X ") + c.keyed), c.x) << c.keyed;
  for (const char* wrong : {"", ".", "+", "1e", "1e1234", "1.2.3", "e5", "1 e5", "--1", "0x10", "1,5", "1e+", ".e1",
                            "12345678901234567890123456789012345678901"})
    EXPECT_EQ(monitor.execute(std::string("set X ") + wrong).rfind("error: ", 0), 0u) << wrong;
}

}  // namespace
