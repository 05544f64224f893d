// The one strict reader of numbers and addresses: the assembler's forms, the
// whole text or nothing; and the monitor, which reads every address and count
// with it and refuses malformed ones and arguments a command does not take,
// changing nothing.
#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "core/machine.h"
#include "core/number_text.h"
#include "monitor/monitor.h"
#include "test_support.h"

namespace {

// max is the largest value accepted, itself included; value counts only where ok is true.
struct TextCase {
  const char* text;
  int64_t max;
  bool ok;
  int64_t value;
};

TEST(NumberText, ReadsTheAssemblersFormsWhole) {
  // The prefix or suffix decides the base: "0Bh" ends in h and is hexadecimal 11, while "0B11" has
  // no h and is binary 3. A number with the h suffix must start with a decimal digit, so "FFh" is
  // refused and "0FFh" is 255. Leading zeros do not mean octal: "00011" is 11. Signs and blanks
  // are refused, and so are digits too many for 64 bits, which must not wrap round.
  const TextCase cases[] = {
      {"0", 32767, true, 0},          {"00011", 32767, true, 11},       {"32767", 32767, true, 32767},
      {"32768", 32767, false, 0},     {"0x0B", 32767, true, 11},        {"0X7fff", 32767, true, 32767},
      {"$0B", 32767, true, 11},       {"0Bh", 32767, true, 11},         {"7FFFH", 32767, true, 32767},
      {"0b1011", 32767, true, 11},    {"0B11", 32767, true, 3},         {"0b12", 32767, false, 0},
      {"0x+5", 32767, false, 0},      {"0x0x7FFF", 32767, false, 0},    {"0x-0", 32767, false, 0},
      {"+5", 32767, false, 0},        {"-5", 32767, false, 0},          {"0x", 32767, false, 0},
      {"$", 32767, false, 0},         {"h", 32767, false, 0},           {"", 32767, false, 0},
      {" 5", 32767, false, 0},        {"5 ", 32767, false, 0},          {"1e3", 32767, false, 0},
      {"12abc", 32767, false, 0},     {"FFh", 32767, false, 0},         {"0FFh", 32767, true, 255},
      {"99999999999999999999999", INT64_MAX, false, 0},               {"9223372036854775807", INT64_MAX, true, INT64_MAX},
  };
  for (const TextCase& c : cases) {
    // -1 is no expected result, so finding it afterwards proves that a refused text wrote nothing.
    int64_t v = -1;
    EXPECT_EQ(readNumberText(c.text, c.max, v), c.ok) << c.text;
    EXPECT_EQ(v, c.ok ? c.value : -1) << c.text << ": a refused text leaves the value";
  }
}

TEST(NumberText, NamesStandForTheirValuesWhenATableIsGiven) {
  const std::map<std::string, int64_t> labels = {{"loop", 11}, {".next", 20}, {"far", 40000}};
  // The table answers false for an unknown name and then leaves v as it was.
  const SymbolTable table = [&](const std::string& name, int64_t& v) {
    auto it = labels.find(name);
    if (it == labels.end()) return false;
    v = it->second;
    return true;
  };
  // The limit holds for names too: "far" is found, but its 40000 is above 32767. With a null table
  // a known name is refused like any other text. "loop+1" shows that no sums are worked out here,
  // and a name can be neither a lone point nor start with a digit.
  const struct {
    const char* text;
    const SymbolTable* symbols;
    bool ok;
    int64_t value;
  } cases[] = {
      {"loop", &table, true, 11}, {".next", &table, true, 20},  {"0x10", &table, true, 16},
      {"loop", nullptr, false, 0}, {"missing", &table, false, 0}, {"far", &table, false, 0},
      {"loop+1", &table, false, 0}, {"1loop", &table, false, 0},   {".", &table, false, 0},
  };
  for (const auto& c : cases) {
    int64_t v = -1;
    EXPECT_EQ(readNumberOrName(c.text, 32767, c.symbols, v), c.ok) << c.text;
    EXPECT_EQ(v, c.ok ? c.value : -1) << c.text;
  }
}

class NoShell : public MonitorShell {
 public:
  std::string press(const std::vector<std::string>&) override { return "no keys here"; }
  bool runUntilStop() override { return false; }  // these cases never run the machine
  bool saveState(const std::string&) override { return false; }
  bool loadState(const std::string&) override { return false; }
};

// The order of the members matters: they are built as declared, and monitor takes the machine and
// the shell in its initialiser, so both must stand above it.
struct MonitorOnMachine {
  TestMachine t;
  NoShell shell;
  Monitor monitor{t.m, shell};
};

TEST(MonitorArguments, MalformedAddressesAndExtraArgumentsAreRefusedAndChangeNothing) {
  MonitorOnMachine s;
  Machine& m = s.t.m;
  // One break is set first, so that the list compared at the end is not empty and a refused
  // command that dropped or added a break would show.
  ASSERT_EQ(s.monitor.execute("break 10"), "break at 00010  1515 1515  OUTARV 1515\n");
  const std::vector<int> memB(m.memB, m.memB + 32768), memA(m.memA, m.memA + 32768);
  const int pc = m.PC;
  const std::string stops = s.monitor.execute("show breaks");
  // Each line has one fault, among them a sign or second prefix inside a number, an address of
  // 32768, an open or backward range, a count of 0 or 1001, and an argument too many. In "deposit
  // 10 1600" the address is good, but 16 is more than a tetrad can hold.
  const char* refused[] = {
      "break 0x+5", "break 0x0x7FFF", "break 0x-0", "break +5", "break 32768", "break 5 6", "go 0x+5",
      "until 0x-0", "examine 0x0x10", "examine 5-", "examine 9-5", "list 0x+5", "list 5 0", "list 5 1001",
      "list 5 +3", "step 0", "step -1", "step 0x", "deposit 0x-0 0701", "nobreak 0x+5", "watch 0x0x7FFF",
      "sb 13", "show breaks 13", "registers 1", "help me", "quit now", "trace on off", "deposit 10 1600",
  };
  for (const char* line : refused) {
    // rfind with position 0 can match only at the start, so the answer has to begin with "error:
    // ".
    EXPECT_EQ(s.monitor.execute(line).rfind("error: ", 0), 0u) << line;
    // Needed for "quit now": the extra word must keep the quit from happening.
    EXPECT_FALSE(s.monitor.quitRequested()) << line;
  }
  EXPECT_TRUE(std::equal(memB.begin(), memB.end(), m.memB)) << "memory changed";
  EXPECT_TRUE(std::equal(memA.begin(), memA.end(), m.memA)) << "memory changed";
  EXPECT_EQ(m.PC, pc);
  EXPECT_EQ(s.monitor.execute("show breaks"), stops);
}

TEST(MonitorArguments, EveryNumberFormNamesTheSameAddress) {
  for (const char* form : {"00011", "11", "0x0B", "$0B", "0Bh", "0b1011"}) {
    // A new machine for each form, since a break stays set and the list below expects it as number
    // 1 with no hits.
    MonitorOnMachine s;
    EXPECT_EQ(s.monitor.execute(std::string("deposit ") + form + " 0701"), "00011  0701       DIG 1\n") << form;
    EXPECT_EQ(s.monitor.execute(std::string("break ") + form), "break at 00011  0701       DIG 1\n") << form;
    EXPECT_EQ(s.monitor.execute("sb"), "1   break 00011  0701       DIG 1  hits 0\n") << form;
  }
}

}  // namespace
