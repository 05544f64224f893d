// Every code of the opcode table, printed by the disassembler and read back by
// the assembler, gives the same bytes, except where two codes print the same
// text: those are listed here (and in docs/assembler.md).
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "asm/assembler.h"
#include "asm/operand_forms.h"
#include "core/text.h"
#include "disasm/listing_line.h"
#include "instructions/opcodes.h"

namespace {

// A code that prints like a lower one, and the rule by which the assembler
// picked the other code.
struct SameText {
  // The rule in words, shown when no code needed it during the run.
  const char* name;
  // Gets the code from the table first and the code the assembler chose second; true only when
  // this rule explains that pair.
  bool (*covers)(const Tetrads& code, const Tetrads& assembled);
};

bool sameFirst(const Tetrads& a, const Tetrads& b) { return a.B1 == b.B1 && a.A1 == b.A1; }
// In group 4 the second tetrads 7 to 13 belong to other commands, such as JMM (4 7) and MARK (4
// 8), whose second byte is no C register.
bool isC(const Tetrads& t) { return t.B1 == 4 && (t.A1 <= 6 || t.A1 >= 14); }

// The excuses for a code that does not come back as itself. Each entry also pins down the code
// chosen instead, so a wrong choice is not excused.
const SameText kSameText[] = {
    {"C register n = 10 * B2 + A2: B2 A2 with A2 >= 10 is written as B2+1 A2-10",
     [](const Tetrads& c, const Tetrads& a) {
       // For example B2 = 3, A2 = 12 is register 42, which comes back as B2 = 4, A2 = 2.
       return isC(c) && sameFirst(c, a) && c.A2 >= 10 && a.B2 == c.B2 + 1 && a.A2 == c.A2 - 10;
     }},
    {"skip distance of BSAZ @R, BSAZ R, BEV @R, SOBZ R: B2 = 1 is written as B2 = 0",
     [](const Tetrads& c, const Tetrads& a) {
       const int first = 16 * c.B1 + c.A1;
       // SOBZ reaches 2 to 16 ahead and stores one less, so 1 means 2 ahead; a stored 0 prints
       // that same target.
       return (first == 0x93 || first == 0xB3 || first == 0xE7 || first == 0xE8) && sameFirst(c, a) &&
              c.B2 == 1 && a.B2 == 0 && a.A2 == c.A2;
     }},
    {"BR forward by 0 (14 3 00 00) is written as BR backward by 0 (14 2 00 00)",
     [](const Tetrads& c, const Tetrads& a) {
       return c.B1 == 14 && c.A1 == 3 && c.B2 == 0 && c.A2 == 0 && a.B1 == 14 && a.A1 == 2 && a.B2 == 0 && a.A2 == 0;
     }},
    {"MOV R,R and MOV S,S with the registers swapped (11 5, 11 13) are written as 11 4, 11 12",
     [](const Tetrads& c, const Tetrads& a) {
       // For example 11 5 02 07 comes back as 11 4 07 02.
       return c.B1 == 11 && a.B1 == 11 && (c.A1 == 5 || c.A1 == 13) && a.A1 == c.A1 - 1 && a.B2 == c.A2 &&
              a.A2 == c.B2;
     }},
    {"the second GR (4 10) is written as the first (4 9)",
     [](const Tetrads& c, const Tetrads& a) {
       return c.B1 == 4 && c.A1 == 10 && a.B1 == 4 && a.A1 == 9 && a.B2 == c.B2 && a.A2 == c.A2;
     }},
    {"SETPER (4 12 14 9..15) is written as 4 12 14 8",
     [](const Tetrads& c, const Tetrads& a) {
       return c.B1 == 4 && c.A1 == 12 && c.B2 == 14 && c.A2 > 8 && a.B1 == 4 && a.A1 == 12 && a.B2 == 14 &&
              a.A2 == 8;
     }},
    {"COM @R and COM S (9 10, 11 10) do not show B2: written with B2 = 0",
     [](const Tetrads& c, const Tetrads& a) {
       return (c.B1 == 9 || c.B1 == 11) && c.A1 == 10 && sameFirst(c, a) && a.B2 == 0 && a.A2 == c.A2;
     }},
    {"every Unsupported command of group 4/12 is written as 4 12 05 00",
     [](const Tetrads& c, const Tetrads& a) {
       // The second byte of c is not looked at here. A supported command that landed on 05 00 is
       // caught by the text comparison in the test below.
       return c.B1 == 4 && c.A1 == 12 && a.B1 == 4 && a.A1 == 12 && a.B2 == 5 && a.A2 == 0;
     }},
};

std::string withoutTrailingBlanks(std::string s) {
  while (!s.empty() && s.back() == ' ') s.pop_back();
  return s;
}

// The listing text of the codes, one per line, from address 1000 on: every
// code of one two-byte first byte, or all one-byte codes in one program, so
// that a code counted with the wrong length moves every later address.
std::string sourceOfCodes(const std::vector<uint16_t>& codes) {
  std::string src = "ORG 1000\n";
  // Must equal the ORG above, since branch targets are printed as absolute addresses. Starting at
  // 1000 leaves room for a branch 255 back.
  int address = 1000;
  for (uint16_t code : codes) {
    const Tetrads t = tetradsOf(code);
    src += mnemonicText(address, t.B1, t.A1, t.B2, t.A2) + "\n";
    address += isTwoByte(t.B1) ? 2 : 1;
  }
  return src;
}

std::vector<std::vector<uint16_t>> codeGroups() {
  // The front group collects the one-byte codes; each two-byte first byte appends a group of its
  // own with all 256 second bytes.
  std::vector<std::vector<uint16_t>> groups(1);
  for (int first = 0; first < 256; ++first) {
    if (!isTwoByte(first >> 4)) {
      // A one-byte code sits in the high byte, so tetradsOf finds its tetrads in the same place as
      // for a two-byte code.
      groups.front().push_back(static_cast<uint16_t>(first << 8));
      continue;
    }
    groups.emplace_back();
    for (int second = 0; second < 256; ++second) groups.back().push_back(static_cast<uint16_t>(first << 8 | second));
  }
  return groups;
}

TEST(AsmRoundTrip, EveryCodeReadsBackOrPrintsLikeTheCodeChosen) {
  std::map<int, int> classUses;
  int codesChecked = 0;
  for (const std::vector<uint16_t>& codes : codeGroups()) {
    const std::string src = sourceOfCodes(codes);
    AsmProgram p;
    AsmError e;
    // The END check is off: most groups hold no END, and in the one-byte group it stands in the
    // middle.
    ASSERT_TRUE(assemble(src, AsmOptions{false}, p, e)) << "first byte " << (codes.front() >> 8) << ": line " << e.line
                                                        << ":" << e.column << " " << e.message;
    ASSERT_EQ(p.statements.size(), codes.size());
    int address = 1000;
    for (size_t k = 0; k < codes.size(); ++k) {
      const AsmStatement& st = p.statements[k];
      const Tetrads c = tetradsOf(codes[k]);
      const int length = isTwoByte(c.B1) ? 2 : 1;
      // ASSERT, because the second byte is read below whenever the length is 2.
      ASSERT_EQ(st.bytes.size(), static_cast<size_t>(length)) << src.substr(0, 200);
      ASSERT_EQ(st.address, address) << "line " << st.line << " stands at the wrong address";
      address += length;
      ++codesChecked;
      // For a one-byte code the missing tetrads become 0, matching the zero low byte it was given
      // in codeGroups.
      const Tetrads a = {st.bytes[0] >> 4, st.bytes[0] & 15, length == 2 ? st.bytes[1] >> 4 : 0,
                         length == 2 ? st.bytes[1] & 15 : 0};
      if (a.B1 == c.B1 && a.A1 == c.A1 && a.B2 == c.B2 && a.A2 == c.A2) continue;
      const std::string text = mnemonicText(st.address, c.B1, c.A1, c.B2, c.A2);
      // Comes before the search for a rule: a different code is acceptable only if it prints the
      // same text, and a rule must explain it as well.
      EXPECT_EQ(withoutTrailingBlanks(mnemonicText(st.address, a.B1, a.A1, a.B2, a.A2)), withoutTrailingBlanks(text))
          << "assembled to a code that prints otherwise";
      int found = -1;
      for (size_t n = 0; n < std::size(kSameText) && found < 0; ++n)
        if (kSameText[n].covers(c, a)) found = static_cast<int>(n);
      EXPECT_GE(found, 0) << format("%02d%02d %02d%02d \"%s\" assembled to %02d%02d %02d%02d", c.B1, c.A1, c.B2,
                                    c.A2, text.c_str(), a.B1, a.A1, a.B2, a.A2);
      if (found >= 0) ++classUses[found];
    }
    EXPECT_EQ(p.bytes.size(), static_cast<size_t>(address - 1000));
  }
  // Nine groups of 16 one-byte codes and seven groups of 16 first bytes with 256 second bytes
  // each: 28816 codes in all.
  EXPECT_EQ(codesChecked, 144 + 112 * 256);
  // A rule that no code used would be a stale excuse, so each must have been needed at least once.
  for (size_t n = 0; n < std::size(kSameText); ++n) EXPECT_GT(classUses[static_cast<int>(n)], 0) << kSameText[n].name;
}

}  // namespace
