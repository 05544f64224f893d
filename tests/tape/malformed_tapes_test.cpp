// Malformed tape files of many kinds through every reading path: nothing may
// crash, hang, read past a buffer (run under the sanitizers) or put a tetrad
// outside 0..15 into memory.
#include <gtest/gtest.h>

#include <random>

#include "core/number.h"
#include "instructions/handlers.h"
#include "tape/tape_file.h"
#include "tape_test_support.h"
#include "frontend/front_end.h"

namespace {

// Masking the draw to its low byte lets any byte value turn up, zero bytes and line feeds
// included.
std::string randomBytes(std::mt19937& rng, int n) {
  std::string s(static_cast<size_t>(n), '\0');
  for (char& c : s) c = static_cast<char>(rng() & 0xFF);
  return s;
}

// Bytes drawn from the characters a tape is made of.
std::string tapeLikeBytes(std::mt19937& rng, int n) {
  // Repeated characters weight the draw: 1 and 5 stand here four times each. The sizeof - 1 below
  // keeps the terminating zero out.
  static const char alphabet[] = "0123456789  \n\n_-+.eE\t\r5121515";
  std::string s;
  for (int i = 0; i < n; ++i) s += alphabet[rng() % (sizeof alphabet - 1)];
  return s;
}

// Kinds 0 to 6 have their own case and 7 falls to the default, matching the caller's file % 8. The
// random choices come from the caller's generator, so a text depends on the draws made before it.
std::string malformedTape(std::mt19937& rng, int kind) {
  auto codes = [&](int n) {
    std::string s;
    // Both halves are 0..15, so a code such as 312 or 1515 is itself in range; the damage comes
    // from what is done to the text around it.
    for (int i = 0; i < n; ++i) s += "  " + std::to_string(100 * (rng() % 16) + rng() % 16) + " \n";
    return s;
  };
  switch (kind) {
    case 0:
      return randomBytes(rng, 1 + static_cast<int>(rng() % 1500));
    case 1:
      return tapeLikeBytes(rng, 1 + static_cast<int>(rng() % 2000));
    case 2: {  // a record cut anywhere
      std::string r = "       \n       \n" + codes(1 + static_cast<int>(rng() % 40)) + "  512 \n";
      // The + 1 lets the cut fall at the very end too, so the result runs from an empty text to
      // the whole record.
      return r.substr(0, rng() % (r.size() + 1));
    }
    case 3: {  // a block cut anywhere, or with a damaged line
      std::string b = blockText([&](int) { return 100 * (rng() % 16) + rng() % 16; });
      // The damaged byte may lie behind the cut made next, or equal the old one, so some blocks
      // stay good up to their cut.
      if (rng() % 2) b[rng() % b.size()] = static_cast<char>(rng() & 0xFF);
      return b.substr(0, rng() % (b.size() + 1)) + (rng() % 2 ? recordText({605, 512}) : "");
    }
    case 4: {  // huge and odd numbers
      // The draw below takes rng() % 15, which must follow the length of this list.
      static const char* odd[] = {"1e308", "-1e308", "1e99999", "4294967296", "-2147483649", "1515.99",
                                  "0.0000001", "-0", "nan", "inf", "0x1F", "1e", "+-5", ".", "7.5e2"};
      // Two good codes stand first, so that the odd numbers come after a sound record start.
      std::string s = "  605 \n  701 \n";
      for (int i = 0; i < 30; ++i) s += "  " + std::string(odd[rng() % 15]) + " \n";
      return s + "  512 \n";
    }
    case 5:  // one long line of digits
      return std::string(10000, static_cast<char>('0' + rng() % 10)) + (rng() % 2 ? "\n" : "");
    case 6: {  // blocks and records mixed with underscores in odd places
      std::string s;
      for (int i = 0; i < 4; ++i) {
        if (rng() % 2) s += std::string(rng() % 20, '_') + "\n";
        s += codes(static_cast<int>(rng() % 300));
      }
      return s;
    }
    default: {  // zero bytes inside otherwise good text
      std::string s = recordText({605, 412, 512, 512});
      s[rng() % s.size()] = '\0';
      return s + blockText([](int i) { return i % 16; });
    }
  }
}

// The position may run up to four characters past the end of the file, but no further, and never
// below zero.
void expectSanePosition(const TapeMachine& t, const char* step, int file) {
  const Machine& m = t.m;
  EXPECT_GE(m.tape.dwC, 0) << step << " file " << file;
  EXPECT_LE(m.tape.dwC, m.tape.FileSize + 4) << step << " file " << file;
  EXPECT_TRUE(m.tapeLamp == kLampLit || m.tapeLamp == kLampDark) << step;
}

// Stops at the first bad cell, so a spoilt memory gives one failure and not one per cell.
void expectSaneMemory(const TapeMachine& t, const char* step, int file) {
  const Machine& m = t.m;
  for (int a = 0; a < kMemCells; ++a) {
    if (m.memB[a] < 0 || m.memB[a] > 15 || m.memA[a] < 0 || m.memA[a] > 15) {
      ADD_FAILURE() << step << " file " << file << " put a bad tetrad at " << a;
      return;
    }
  }
}

}  // namespace

// The fixed seed makes each run read the same 320 files, 40 of each kind. One generator serves
// them all, so a changed draw alters the later files as well.
TEST(TapeFuzz, MalformedFilesNeverCrashOrCorruptMemory) {
  std::mt19937 rng(3281);
  TempDir dir;
  for (int file = 0; file < 320; ++file) {
    TapeMachine t;
    // 3, 5 and 8 share no factor, so within 120 files each kind meets all four settings of these
    // two switches.
    t.m.detectRare = file % 3 == 0;
    t.m.skipLoadrBlocks = file % 5 != 0;
    std::string text = malformedTape(rng, file % 8);
    t.host.files.push_back(dir.file("f" + std::to_string(file) + ".txt", text));
    openTape(t.m);
    ASSERT_EQ(t.m.tape.openedFileIn, 1);

    for (int i = 0; i < 6; ++i) {
      op::loadpAt(t.m, static_cast<int>(rng() % 32768));
      expectSanePosition(t, "LOADP", file);
    }
    op::rew(t.m);
    for (int i = 0; i < 4; ++i) {
      op::forw(t.m);
      expectSanePosition(t, "FORW", file);
    }
    op::rew(t.m);
    for (int i = 0; i < 4; ++i) {
      // The handler is called without a fetch, so A2 is set by hand, and the register of that
      // number gets a random word from 0 to 32767.
      t.m.A2 = static_cast<int>(rng() % 16);
      t.setR(t.m.A2, static_cast<int>(rng() % 32768));
      op::loadr(t.m);
      expectSanePosition(t, "LOADR", file);
    }
    // X lies between -100000 and 99999, so negative values are tried too.
    storeX(t.m, static_cast<double>(rng() % 200000) - 100000.0);
    op::loadx(t.m);
    expectSanePosition(t, "LOADX", file);
    int code = checkTapeFile(t.m);
    // Codes 1 and 2 stand for no open tape and a refused name; neither fits here, as the file is
    // open and ends in .txt.
    EXPECT_TRUE(code == 0 || code == 3 || code == 4 || code == 5) << code;
    expectSanePosition(t, "checkTapeFile", file);
    expectSaneMemory(t, "all steps", file);
    // The first bad file ends the loop, so its messages are not buried under those of later files.
    if (::testing::Test::HasFailure()) break;
  }
}
