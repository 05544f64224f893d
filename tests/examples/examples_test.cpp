// The example programs of examples/, assembled by the build, run through the
// headless runner; each result is checked against values worked out here
// from the mathematics of the example, not from a previous run.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "asm/assembler.h"
#include "case_names.h"
#include "channel_temp_dir.h"
#include "disasm/listing_image.h"
#include "disasm/listing_line.h"
#include "runner_support.h"

using ::testing::HasSubstr;

namespace fs = std::filesystem;

namespace {

const fs::path kSources = fs::path(D328_SOURCE_DIR) / "examples";
const fs::path kTapes = D328_EXAMPLE_TAPES;

// The built tape of an example, copied into the test's folder (a program may
// write to its tape).
std::string tapeCopy(const ScopedTempDir& dir, const std::string& name) {
  const fs::path to = dir.path() / (name + ".txt");
  fs::copy_file(kTapes / (name + ".txt"), to, fs::copy_options::overwrite_existing);
  return to.string();
}

// A positive whole number as the runner reports X or Y: sign, 12 mantissa
// digits, exponent sign, two exponent digits.
std::string machineNumber(long long n) {
  std::string digits = std::to_string(n);
  const size_t e = digits.size();
  digits.resize(12, '0');
  char exp[8];
  std::snprintf(exp, sizeof exp, "%02zu", e);
  return "0 " + digits + " 0 " + exp;
}

// The indicator line of a positive whole number below 10^9: blank sign, the
// twelve digits, the point glyph (digit + 10) on the last integer digit,
// blank exponent.
std::string indicatorGlyphs(long long n) {
  std::string digits = std::to_string(n);
  const size_t e = digits.size();
  digits.resize(12, '0');
  std::string out = "23";
  for (size_t i = 0; i < 12; ++i) out += "," + std::to_string((digits[i] - '0') + (i + 1 == e ? 10 : 0));
  return out + ",23,23,23";
}

const std::string kOnLine = "menu:display F5 menu:machine ";

TEST(Examples, FactorialShowsTenAndItsFactorial) {
  ScopedTempDir dir;
  const std::string tape = tapeCopy(dir, "factorial");
  long long f = 1;
  for (int k = 2; k <= 10; ++k) f *= k;
  const std::string out = runnerReport("menu:open-tape=" + tape + " L S");
  EXPECT_TRUE(hasLine(out, "x=" + machineNumber(f))) << out;
  EXPECT_TRUE(hasLine(out, "y=" + machineNumber(10))) << out;
  EXPECT_TRUE(hasLine(out, "line1=" + indicatorGlyphs(10))) << out;
  EXPECT_TRUE(hasLine(out, "line2=" + indicatorGlyphs(f))) << out;
  EXPECT_THAT(out, HasSubstr(" running=0 ")) << out;
}

TEST(Examples, PrimesBelowAHundredOnTheTerminal) {
  ScopedTempDir dir;
  const std::string tape = tapeCopy(dir, "primes");
  std::vector<bool> composite(100, false);
  std::string row;
  for (int n = 2; n < 100; ++n) {
    if (composite[n]) continue;
    for (int m = n * n; m < 100; m += n) composite[m] = true;
    char field[8];
    std::snprintf(field, sizeof field, "%3d", n);
    row += field;
  }
  EXPECT_EQ(runnerScreen(kOnLine + "menu:open-tape=" + tape + " L S"), row + "\n");
}

TEST(Examples, ConversationAsksWaitsAndGreets) {
  ScopedTempDir dir;
  const std::string tape = tapeCopy(dir, "conversation");
  const std::string start = kOnLine + "menu:open-tape=" + tape + " L S";
  const std::string waiting = runnerReport(start);
  EXPECT_EQ(waiting.rfind("YOUR NAME (4 LETTERS)?\npc=", 0), 0u) << waiting;
  EXPECT_THAT(waiting, HasSubstr(" mode=1 running=1 ")) << waiting;
  EXPECT_EQ(runnerScreen(start + " menu:display type:ANNA"),
            "YOUR NAME (4 LETTERS)?\nПРИВЕТ, ANNA! ДО СВИДАНИЯ.\n");
}

// PRINT w f of a number 0 <= x <= 10^w: the fixed form, digits cut.
std::string printed(double x, int w, int f) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.11e", x);  // twelve significant digits, as X holds them
  std::string digits = std::string(1, buf[0]) + std::string(buf + 2, 11);
  const int e = x == 0 ? 0 : std::atoi(buf + 14) + 1;
  if (x == 0) return " " + std::string(w, ' ') + (f > 0 ? "." + std::string(f, '0') : "");
  std::string out(std::max(0, std::min(w - e, w)), ' ');
  out += ' ';
  if (e <= 0) return out + (f > 0 ? "." + std::string(std::min(-e, f), '0') + digits.substr(0, f - std::min(-e, f)) : "");
  out += digits.substr(0, e);
  return f > 0 ? out + "." + digits.substr(e, std::min(f, 12 - e)) : out;
}

TEST(Examples, SineTableGoesToThePrinterFile) {
  ScopedTempDir dir;
  const std::string tape = tapeCopy(dir, "sines");
  const RunnerResult r = runRunner("Home menu:open-tape=" + tape + " L S");
  ASSERT_EQ(r.status, 0) << r.out;
  std::string expected = std::string(14, ' ') + "\r\n____tpu_on____\r\n";
  for (int a = 0; a <= 90; a += 10) expected += printed(a, 2, 0) + printed(std::sin(a * M_PI / 180), 1, 4) + "\r\n";
  std::string file;
  for (const auto& e : fs::directory_iterator(dir.path()))
    if (e.path().filename() != "sines.txt") file = readWholeFile(e.path());
  EXPECT_EQ(file, expected);
  EXPECT_EQ(printed(0.5, 1, 4), "  .5000");  // the forms the table relies on
  EXPECT_EQ(printed(1, 1, 4), " 1.0000");
}

std::string codeLines(const std::vector<int>& codes) {
  std::string s;
  for (int c : codes) s += "  " + std::to_string(c) + " \n";
  return s;
}

TEST(Examples, NumbersGoToTheTapeAndComeBack) {
  ScopedTempDir dir;
  const std::string tape = tapeCopy(dir, "tape_numbers");
  const std::string record = readWholeFile(tape);
  long long sum = 0;
  std::vector<int> block;  // the 32 squares as packed numbers: digit pairs, sign, exponent
  for (int k = 1; k <= 32; ++k) {
    sum += k * k;
    std::string d = std::to_string(k * k);
    const int e = static_cast<int>(d.size());
    d.resize(12, '0');
    for (int i = 0; i < 12; i += 2) block.push_back(100 * (d[i] - '0') + (d[i + 1] - '0'));
    block.push_back(0);
    block.push_back(100 * (e / 10) + e % 10);
  }
  const std::string out = runnerReport("menu:open-tape=" + tape + " L S");
  EXPECT_TRUE(hasLine(out, "x=" + machineNumber(sum))) << out;
  // The block is written one character after the END's code, over the
  // record's last line end and trailer.
  const std::string kept = record.substr(0, record.size() - 17);
  const std::string line = "_______________\n";
  EXPECT_EQ(readWholeFile(tape), kept + line + codeLines(block) + line);
}

// Reading an example's source back from its tape: the built tape holds the
// bytes the source assembles to, and the disassembler's line of every
// instruction names the instruction of the source and assembles to its bytes.
class ExampleSource : public ::testing::TestWithParam<std::string> {};

std::vector<int> tapeCodes(const std::string& text) {
  std::istringstream in(text);
  std::vector<int> codes;
  int c;
  while (in >> c) codes.push_back(c);
  return codes;
}

std::string firstWord(const std::string& s) {
  std::istringstream in(s);
  std::string w;
  in >> w;
  return upper(w);
}

TEST_P(ExampleSource, DisassemblingItsTapeGivesBackItsInstructions) {
  const std::string source = readWholeFile(kSources / (GetParam() + ".s"));
  AsmProgram p;
  AsmError e;
  ASSERT_TRUE(assemble(source, AsmOptions{}, p, e)) << e.line << ":" << e.column << " " << e.message;
  const std::vector<int> codes = tapeCodes(readWholeFile(kTapes / (GetParam() + ".txt")));
  ASSERT_EQ(codes.size(), p.bytes.size());
  ListingImage image;
  image.n = p.origin + static_cast<int>(codes.size());
  for (size_t k = 0; k < codes.size(); ++k) {
    EXPECT_EQ(codes[k], 100 * (p.bytes[k] >> 4) + (p.bytes[k] & 15)) << "byte " << k;
    image.put(p.origin + static_cast<int>(k), codes[k] / 100, codes[k] % 100);
  }
  std::vector<std::string> lines;
  std::istringstream in(source);
  for (std::string l; std::getline(in, l);) lines.push_back(l);
  int instructions = 0;
  for (const AsmStatement& s : p.statements) {
    if (!s.instruction) continue;
    ++instructions;
    int length = 0;
    const std::string text = listingLine(image, s.address, length).substr(21);
    std::string stmt = lines[s.line - 1].substr(0, lines[s.line - 1].find(';'));
    if (const size_t colon = stmt.find(':'); colon != std::string::npos) stmt = stmt.substr(colon + 1);
    EXPECT_EQ(firstWord(text), firstWord(stmt)) << "line " << s.line;
    AsmProgram again;
    ASSERT_TRUE(assemble("ORG " + std::to_string(s.address) + "\n" + text + "\n", AsmOptions{false}, again, e))
        << text << ": " << e.message;
    EXPECT_EQ(again.bytes, s.bytes) << "line " << s.line << ": " << text;
  }
  EXPECT_GT(instructions, 10);
}

INSTANTIATE_TEST_SUITE_P(Examples, ExampleSource,
                         ::testing::Values("factorial", "primes", "conversation", "sines", "tape_numbers"),
                         CaseName());

}  // namespace
