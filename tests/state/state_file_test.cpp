// Saved machine states: every field survives a round trip, damaged or foreign
// files are refused without touching the running machine, writing is atomic,
// and the File menu items save and load through the file chooser.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>

#include "channel_temp_dir.h"
#include "case_names.h"
#include "core/replacing_file.h"
#include "state/state_fields.h"
#include "state/state_file.h"
#include "frontend/front_end.h"
#include "test_support.h"

using ::testing::HasSubstr;

namespace {

// Every scalar of the Machine itself that a state holds. The serialiser's
// size checks make a new field fail to build; this list makes a field the
// walk leaves out fail the round trip below.
#define STATE_SCALARS(X)                                                                                     \
  X(P0) X(P1) X(P2) X(P3) X(EqSeg) X(memMode128) X(c_P) X(c_PP) X(PC) X(programMode) X(machineRunning)       \
  X(formerPC) X(lastPC) X(B1) X(A1) X(B2) X(A2) X(twoByte) X(jumpTaken) X(programEnd)       \
  X(invalidNumber) X(notANumber) X(rememberedExpSign) X(xBadDigit) X(yBadDigit) X(entryActive)              \
  X(overflowLamp) X(waitLamp) X(tapeLamp) X(showWhileRunning) X(showCountdown)            \
  X(quiet.waitLampHold) X(quiet.transferActive) X(transferStart) X(transferLimit) X(transferUnlimited) X(quiet.pauseActive)  \
  X(quiet.dwN_delay) X(delayCounter) X(nBit) X(intLevel) X(opInterrupt) X(opLatched) X(keyIntRequest)           \
  X(printerIntRequest) X(detectOP) X(quiet.detectRTS) X(detectRare) X(xyTablo) X(skipLoadrBlocks)               \
  X(showMinusZero) X(pauserUsesR10) X(printSmall) X(printSmallMode) X(stateTetradB) X(wavDeviceOn)        \
  X(listingMode) X(instructionsExecuted) X(tape.openedFileIn) X(tape.dwC) X(tape.tapeReady)               \
  X(tape.tapeRunning) X(tape.FileSize) X(tape.checksum)

// Comparing bit patterns instead of values tells -0.0 from 0.0 and lets a NaN equal itself, so a
// round trip has to be exact; memcpy is the well-defined way to read a double's bytes.
uint64_t bitsOf(double d) {
  uint64_t b;
  std::memcpy(&b, &d, sizeof b);
  return b;
}

// Values no walk would leave there: a field the walk misses keeps them on
// one side and its default on the other.
void poison(Machine& m) {
// The cast fits the pattern to each field's own type: a one-byte integer would keep the low byte
// 0xA5, and a bool would become true.
#define POISON(f) m.f = static_cast<decltype(m.f)>(0x5A5A5A5);
  STATE_SCALARS(POISON)
#undef POISON
  m.dbl_X = m.dbl_Y = m.registerValue = -123.25;
  for (double& d : m.digitWeight) d = -7.5;
  m.tape.path = "poison";
  // The cast to void* keeps compilers from warning about memset on a class type. Filling the whole
  // object also marks members that have no entry in STATE_SCALARS.
  std::memset(static_cast<void*>(&m.display), 0xA5, sizeof m.display);
  std::memset(static_cast<void*>(&m.panel), 0xA5, sizeof m.panel);
  std::memset(static_cast<void*>(&m.terminal), 0xA5, sizeof m.terminal);
  std::memset(static_cast<void*>(&m.ins), 0xA5, sizeof m.ins);
}

// The checks are EXPECT, not ASSERT, so one run reports each field that differs, by name through
// #f. screenChanged, the printer, the host pointer and tape.fd are left out because they are not
// carried over from the saved machine.
void expectSameState(const Machine& a, const Machine& b) {
#define SAME(f) EXPECT_EQ(a.f, b.f) << #f;
  STATE_SCALARS(SAME)
#undef SAME
  EXPECT_EQ(bitsOf(a.dbl_X), bitsOf(b.dbl_X));
  EXPECT_EQ(bitsOf(a.dbl_Y), bitsOf(b.dbl_Y));
  EXPECT_EQ(bitsOf(a.registerValue), bitsOf(b.registerValue));
  for (int i = 0; i < 16; ++i) {
    EXPECT_EQ(bitsOf(a.digitWeight[i]), bitsOf(b.digitWeight[i])) << "digitWeight " << i;
  }
  EXPECT_EQ(a.tape.path, b.tape.path);
  // memcmp covers the whole object, so for the structs below any padding bytes must match as well
  // as the fields.
  EXPECT_EQ(0, std::memcmp(a.memB, b.memB, sizeof a.memB));
  EXPECT_EQ(0, std::memcmp(a.memA, b.memA, sizeof a.memA));
  EXPECT_EQ(0, std::memcmp(a.segB, b.segB, sizeof a.segB));
  EXPECT_EQ(0, std::memcmp(a.segA, b.segA, sizeof a.segA));
  EXPECT_EQ(0, std::memcmp(&a.display, &b.display, sizeof a.display)) << "display";
  EXPECT_EQ(0, std::memcmp(&a.panel, &b.panel, sizeof a.panel)) << "panel";
  EXPECT_EQ(0, std::memcmp(&a.terminal, &b.terminal, sizeof a.terminal)) << "terminal";
  EXPECT_EQ(0, std::memcmp(&a.ins, &b.ins, sizeof a.ins)) << "instruction state";
}

// Returns the decoder's reason for refusing, or an empty string on success. `now` is the tick
// count of the loading side, to which saved times are shifted.
std::string decodeInto(const std::string& bytes, Machine& m, uint32_t now) {
  return decodeMachineState(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(), m, now);
}

// The stream is a temporary, closed at the end of the statement, so the bytes are in the file when
// this returns. An existing file is emptied first.
void writeFile(const std::string& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary) << bytes;
}

// Puts a valid checksum back after the body was edited on purpose.
void resign(std::string& s) {
  // The last 8 bytes hold the FNV-1a hash of everything before them, header included, lowest byte
  // first. The string must already have room for them: with fewer than 8 bytes the subtraction
  // would wrap.
  uint64_t h = fnv1a64(reinterpret_cast<const uint8_t*>(s.data()), s.size() - 8);
  for (int i = 0; i < 8; ++i) s[s.size() - 8 + i] = static_cast<char>((h >> (8 * i)) & 0xFF);
}

// Overwrites four existing bytes, lowest first, and does not grow the string, so at + 4 must not
// exceed its size. 40000 is 0x9C40 and becomes 40 9C 00 00. The unsigned cast makes the shifts
// work on the plain bit pattern for negative values too.
void putInt(std::string& s, size_t at, int32_t v) {
  for (int i = 0; i < 4; ++i) s[at + i] = static_cast<char>((static_cast<uint32_t>(v) >> (8 * i)) & 0xFF);
}

// 8 bytes of magic, 4 of version and 4 of body length make 16; the body starts here and is
// followed by the 8-byte checksum.
constexpr size_t kBody = 16;  // header: magic, version, length
// 31111 is 0x7987, stored as 87 79 00 00. It has to stay within 0..32767, the range the decoder
// accepts for PC.
constexpr int kSavedPC = 31111;  // the saved machine's PC, easy to find in the bytes

// Searching for the value spares the tests a fixed offset that would shift whenever a field is
// added before PC. The first match is returned, so the same four bytes must not occur earlier in
// the state; with no match the result is npos.
size_t savedPCAt(const std::string& s) {
  std::string pattern(4, '\0');
  putInt(pattern, 0, kSavedPC);
  return s.find(pattern);
}

}  // namespace

// Machine a is poisoned and randomised, b is fresh, so a field missing from the walk keeps a's
// value on one side and b's default on the other. Encoding and decoding use the same clock, 5000,
// so tick counts come back unshifted and can be compared directly. Encoding b again must then give
// identical bytes.
TEST(StateFile, RoundTripKeepsEveryField) {
  for (uint32_t seed : {1u, 2u, 3u}) {
    TestMachine a(false), b(false);
    // Poison goes first: in the other order it would overwrite the random values in the fields
    // both of them set.
    poison(a.m);
    randomiseMachineState(a.m, seed);
    const std::string bytes = encodeMachineState(a.m, 5000);
    ASSERT_EQ(decodeInto(bytes, b.m, 5000), "") << "seed " << seed;
    expectSameState(a.m, b.m);
    EXPECT_EQ(encodeMachineState(b.m, 5000), bytes) << "seed " << seed;
  }
}

TEST(StateFile, LoadedStateIsAlwaysDrawnAnew) {
  TestMachine a(false), b(false);
  a.m.screenChanged = 0;
  const std::string bytes = encodeMachineState(a.m, 5000);
  b.m.screenChanged = 0;
  ASSERT_EQ(decodeInto(bytes, b.m, 5000), "");
  EXPECT_EQ(b.m.screenChanged, 0) << "decoding leaves the redraw request to the loader";
  a.m.screenChanged = 1;
  // `bytes` was encoded while screenChanged was 0, so equality here shows that the flag has no
  // influence on the file.
  EXPECT_EQ(encodeMachineState(a.m, 5000), bytes) << "the redraw request is not part of a state";
}

// A file of format version 1, as the program wrote it before version 2: the
// same fields with four placeholders among them.
static std::string encodeVersion1(Machine& m, uint32_t clockNow) {
  // Builds the file by hand around the shared walk: magic, version, body length, body, checksum.
  StateWriter w;
  w.clockNow = clockNow;
  // The version has to be set before the walk, which chooses the fields to write by it.
  w.version = 1;
  walkMachineState(w, m);
  std::string file = "D328STAT";
  // Reserves the version at offset 8 and the length at offset 12, since putInt can fill only bytes
  // that exist.
  file += std::string(8, '\0');
  putInt(file, 8, 1);
  putInt(file, 12, static_cast<int32_t>(w.bytes.size()));
  // The eight zero bytes make room for the checksum; resign hashes all but the last 8 bytes and
  // writes the result there.
  file += w.bytes + std::string(8, '\0');
  resign(file);
  return file;
}

// Both encodings come from the same machine and clock, so they differ only by format. An old file
// must load to the same state and, saved again, come out as the current format.
TEST(StateFile, Version1FilesStillLoad) {
  for (uint32_t seed : {4u, 5u}) {
    TestMachine a(false), b(false);
    poison(a.m);
    randomiseMachineState(a.m, seed);
    const std::string old = encodeVersion1(a.m, 5000);
    const std::string now = encodeMachineState(a.m, 5000);
    // Two composites, sixteen scratch tetrads, the panel key and the redraw request.
    EXPECT_EQ(old.size(), now.size() + 4 * (2 + 16 + 1 + 1));
    // Offset 8 is the lowest byte of the version number.
    EXPECT_EQ(now[8], 2);
    ASSERT_EQ(decodeInto(old, b.m, 5000), "") << "seed " << seed;
    expectSameState(a.m, b.m);
    EXPECT_EQ(encodeMachineState(b.m, 5000), now);
    // The version decides the walk: a version 2 body labelled version 1 is refused.
    std::string relabelled = now;
    // The checksum is renewed after the label changes; otherwise a checksum mismatch would explain
    // the refusal and the test would say nothing about the walk. The body is 80 bytes shorter than
    // a version 1 walk expects.
    relabelled[8] = 1;
    resign(relabelled);
    TestMachine c(false);
    EXPECT_NE(decodeInto(relabelled, c.m, 5000), "");
  }
}

// What survives is the age of a time, not its absolute value: 970 saved at clock 1000 is 30 ms
// old, so loading at 50000 gives 49970. In the same way blinkTimer goes from 850 to 49850.
TEST(StateFile, TickCountsFollowTheClockOfTheLoadingProgram) {
  TestMachine a(false), b(false);
  a.m.transferStart = 1000 - 30;  // a transfer started 30 ms before the save
  a.m.display.blinkTimer = 1000 - 150;
  ASSERT_EQ(decodeInto(encodeMachineState(a.m, 1000), b.m, 50000), "");
  EXPECT_EQ(b.m.transferStart, 50000u - 30);
  EXPECT_EQ(b.m.display.blinkTimer, 50000u - 150);
  // Across the wrap of the 32-bit tick count too.
  TestMachine c(false);
  // At clock 10 a start 30 ms ago lies before zero, so the unsigned result wraps to 4294967276.
  // Later differences against it still come out right modulo 2^32.
  ASSERT_EQ(decodeInto(encodeMachineState(a.m, 1000), c.m, 10), "");
  EXPECT_EQ(c.m.transferStart, static_cast<uint32_t>(10 - 30));
}

// One way to spoil a good file: `apply` edits the encoded bytes in place, and `reason` is a part
// of the text that the message box must show.
struct Damage {
  const char* name;
  std::function<void(std::string&)> apply;
  const char* reason;
};

class StateFileDamage : public ::testing::TestWithParam<Damage> {};

TEST_P(StateFileDamage, IsRefusedAndTheMachineStaysAsItWas) {
  // The directory becomes the current one, so relative file names land in it. Declared first, it
  // is destroyed last, after the machines that may still hold files open there.
  ScopedTempDir dir;
  TestMachine saved;
  saved.m.PC = kSavedPC;
  std::string bytes = encodeMachineState(saved.m, saved.host.now);
  GetParam().apply(bytes);
  writeFile("damaged.d328state", bytes);

  TestMachine t;
  // These values differ from the saved machine's, so a load that stored anything before it had
  // checked the whole file would show up in the comparisons below.
  t.m.PC = 1234;
  t.m.memB[5] = 7;
  t.m.display.viewMode = kViewMachine;
  // Only memB of this second machine is filled and compared; the other fields are checked against
  // literals.
  auto before = std::make_unique<Machine>();
  std::memcpy(before->memB, t.m.memB, sizeof t.m.memB);
  // Dropping earlier boxes makes the count of one below refer to the load alone.
  t.host.boxes.clear();
  EXPECT_FALSE(loadMachineState(t.m, "damaged.d328state"));
  ASSERT_EQ(t.host.boxes.size(), 1u);
  EXPECT_EQ(t.host.boxes[0].caption, " Load state:  nothing done. ");
  EXPECT_THAT(t.host.boxes[0].text, HasSubstr(GetParam().reason)) << t.host.boxes[0].text;
  EXPECT_EQ(t.m.PC, 1234);
  EXPECT_EQ(t.m.display.viewMode, kViewMachine);
  EXPECT_EQ(0, std::memcmp(before->memB, t.m.memB, sizeof t.m.memB));
}

// The reasons also fix the order of the checks. The tape text is 18 bytes, less than the 24 of
// header and checksum, yet is reported as foreign, so the magic is judged before the full length.
// The version cases keep a stale checksum and still name the version, so that check comes before
// the checksum.
INSTANTIATE_TEST_SUITE_P(
    Files, StateFileDamage,
    ::testing::Values(
        Damage{"Empty", [](std::string& s) { s.clear(); }, "the file is truncated"},
        Damage{"HalfMagic", [](std::string& s) { s.resize(4); }, "the file is truncated"},
        Damage{"HeaderOnly", [](std::string& s) { s.resize(16); }, "the file is truncated"},
        Damage{"CutInTheBody", [](std::string& s) { s.resize(s.size() / 2); }, "the file is truncated"},
        Damage{"LastByteMissing", [](std::string& s) { s.pop_back(); }, "the file is truncated"},
        Damage{"BytesAfterTheEnd", [](std::string& s) { s += "x"; }, "the file has bytes after its end"},
        Damage{"FlippedMemoryBit", [](std::string& s) { s[kBody + 100] ^= 1; }, "checksum mismatch"},
        Damage{"FlippedChecksumBit", [](std::string& s) { s.back() ^= 0x40; }, "checksum mismatch"},
        Damage{"TapeFile", [](std::string& s) { s = "413\n1003\n1000\n512\n"; }, "not a D3-28 machine state"},
        Damage{"NewerVersion", [](std::string& s) { s[8] = 3; }, "state format version 3"},
        Damage{"VersionZero", [](std::string& s) { s[8] = 0; }, "state format version 0"},
        Damage{"TetradAbove99",
               [](std::string& s) {
                 // The first body byte belongs to memB, and 200 is above the limit of 99. The
                 // checksum is renewed so that decoding gets past it and reaches the range check.
                 s[kBody] = static_cast<char>(200);
                 resign(s);
               },
               "memB holds a tetrad above 99"},
        Damage{"PCOutOfRange",
               [](std::string& s) {
                 // 40000 fits the four-byte field but exceeds 32767; a renewed checksum again
                 // leaves the range check as the one that refuses.
                 putInt(s, savedPCAt(s), 40000);
                 resign(s);
               },
               "PC = 40000 is out of range 0..32767"}),
    CaseName());

TEST(StateFile, LoadReplacesTheMachineButKeepsPrinterAndHost) {
  ScopedTempDir dir;
  TestMachine a;
  a.m.PC = 321;
  a.m.memA[100] = 9;
  a.m.display.viewMode = kViewMachine;
  ASSERT_TRUE(saveMachineState(a.m, "s.d328state"));
  TestMachine b;
  b.m.printer.printerOn = 1;
  b.m.printer.printLine = "half a line";
  ASSERT_TRUE(loadStateIntoWindow(b.m, "s.d328state"));
  EXPECT_EQ(b.m.PC, 321);
  EXPECT_EQ(b.m.memA[100], 9);
  // The host pointer must still lead to b's own host; taken over from the saved machine, it would
  // point into another object.
  EXPECT_EQ(b.m.host, &b.host);
  EXPECT_EQ(b.m.printer.printerOn, 1);
  EXPECT_EQ(b.m.printer.printLine, "half a line");
  EXPECT_TRUE(b.host.checked[MENU_MACHINE]);
  EXPECT_FALSE(b.host.checked[MENU_DISPLAY]);
}

TEST(StateFile, TapeIsOpenedAgainByPathOrReportedMissing) {
  ScopedTempDir dir;
  writeFile("prog.txt", "413\n1003\n512\n");
  TestMachine a;
  a.host.files.push_back((dir.path() / "prog.txt").string());
  openTape(a.m);
  ASSERT_EQ(a.m.tape.openedFileIn, 1);
  // A recognisable value for the position: it must come back both with the tape reopened and with
  // the tape missing.
  a.m.tape.dwC = 4;
  ASSERT_TRUE(saveMachineState(a.m, "s.d328state"));

  TestMachine b;
  ASSERT_TRUE(loadStateIntoWindow(b.m, "s.d328state"));
  EXPECT_EQ(b.m.tape.openedFileIn, 1);
  // A descriptor means nothing in another run, so the loader has to open the tape itself; a valid
  // fd shows that it did.
  EXPECT_GE(b.m.tape.fd, 0);
  EXPECT_EQ(b.m.tape.dwC, 4);
  EXPECT_THAT(b.host.title, HasSubstr("prog.txt"));
  EXPECT_TRUE(b.host.enabled[MENU_CLOSE_TAPE]);

  // With the tape gone the load still succeeds: the machine is restored, the path and dwC are
  // kept, one box tells the user, and the menu offers to open a tape.
  std::filesystem::remove("prog.txt");
  TestMachine c;
  c.host.boxes.clear();
  ASSERT_TRUE(loadStateIntoWindow(c.m, "s.d328state"));
  EXPECT_EQ(c.m.tape.openedFileIn, 0);
  EXPECT_EQ(c.m.tape.dwC, 4);
  EXPECT_THAT(c.m.tape.path, HasSubstr("prog.txt"));
  ASSERT_EQ(c.host.boxes.size(), 1u);
  EXPECT_THAT(c.host.boxes[0].text, HasSubstr("loaded without tape"));
  EXPECT_TRUE(c.host.enabled[MENU_OPEN_TAPE]);
}

// A state brought to another folder with its tape: the tape is taken by its
// recorded path while that exists, else by its name beside the state file.
struct TapeMove {
  const char* name;
  const char* recorded;  // the tape path the state records (made under the temp dir)
  bool recordedStays;    // the recorded tape is still there when the state is loaded
  bool besideState;      // a tape of that name lies beside the moved state
  const char* opened;    // the tape's path after loading ("" for none)
};

class StateTapeMove : public ::testing::TestWithParam<TapeMove> {};

TEST_P(StateTapeMove, TapeIsFoundByPathThenByNameBesideTheState) {
  const TapeMove& c = GetParam();
  ScopedTempDir dir;
  std::filesystem::create_directories("old");
  std::filesystem::create_directories("moved");
  writeFile(c.recorded, "413\n1003\n512\n");
  TestMachine a;
  a.host.files.push_back(c.recorded);
  openTape(a.m);
  ASSERT_EQ(a.m.tape.openedFileIn, 1);
  a.m.tape.dwC = 4;
  ASSERT_TRUE(saveMachineState(a.m, "moved/s.d328state"));
  // Written after the save, so the state can know only the recorded path and has to find this copy
  // when loading.
  if (c.besideState) writeFile("moved/prog.txt", "413\n1003\n512\n");
  if (!c.recordedStays) std::filesystem::remove(c.recorded);

  TestMachine b;
  b.host.boxes.clear();
  ASSERT_TRUE(loadStateIntoWindow(b.m, "moved/s.d328state"));
  if (*c.opened) {
    EXPECT_EQ(b.m.tape.openedFileIn, 1);
    EXPECT_GE(b.m.tape.fd, 0);
    EXPECT_EQ(b.m.tape.path, c.opened);
    EXPECT_EQ(b.m.tape.dwC, 4);
    EXPECT_EQ(b.host.title, std::string(kWindowTitle) + "  [" + c.opened + "]");
    // Finding the tape beside the state is no cause for a message; the window title shows which
    // path was taken.
    EXPECT_TRUE(b.host.boxes.empty());
  } else {
    EXPECT_EQ(b.m.tape.openedFileIn, 0);
    // When neither place has the tape, the recorded path stays as it was instead of being replaced
    // by the failed guess.
    EXPECT_EQ(b.m.tape.path, c.recorded);
    ASSERT_EQ(b.host.boxes.size(), 1u);
    EXPECT_THAT(b.host.boxes[0].text, HasSubstr(c.recorded));
  }
}

// RecordedPathWins is the case that settles precedence, since both tapes exist there. In
// RecordedByNameOnly the bare name refers to the current directory, not to the state's folder, so
// the tape beside the state is found by the second step.
INSTANTIATE_TEST_SUITE_P(
    StateFile, StateTapeMove,
    ::testing::Values(TapeMove{"GoneButBesideTheState", "old/prog.txt", false, true, "moved/prog.txt"},
                      TapeMove{"RecordedPathWins", "old/prog.txt", true, true, "old/prog.txt"},
                      TapeMove{"RecordedByNameOnly", "prog.txt", false, true, "moved/prog.txt"},
                      TapeMove{"NeitherThere", "old/prog.txt", false, false, ""}),
    [](const ::testing::TestParamInfo<TapeMove>& i) { return std::string(i.param.name); });

// A recorded path whose last part is no file name is not looked for beside the state.
TEST(StateFile, TapeBesideTheStateIsOnlyAFileName) {
  ScopedTempDir dir;
  std::filesystem::create_directories("moved");
  writeFile("prog.txt", "413\n1003\n512\n");
  TestMachine a;
  a.host.files.push_back("prog.txt");
  openTape(a.m);
  ASSERT_EQ(a.m.tape.openedFileIn, 1);
  // Replaced after opening, so the state still records an open tape. "gone" does not exist, which
  // rules out the recorded path, while "moved/.." does exist but is a directory, so the last part
  // must be rejected as a name.
  a.m.tape.path = "gone/..";
  ASSERT_TRUE(saveMachineState(a.m, "moved/s.d328state"));
  TestMachine b;
  b.host.boxes.clear();
  ASSERT_TRUE(loadStateIntoWindow(b.m, "moved/s.d328state"));
  EXPECT_EQ(b.m.tape.openedFileIn, 0);
  ASSERT_EQ(b.host.boxes.size(), 1u);
  EXPECT_THAT(b.host.boxes[0].text, HasSubstr("loaded without tape"));
}

TEST(StateFile, FailedSaveIsReportedAndLeavesNoFileBehind) {
  ScopedTempDir dir;
  TestMachine t;
  t.host.boxes.clear();
  EXPECT_FALSE(saveMachineState(t.m, "no-such-folder/s.d328state"));
  ASSERT_EQ(t.host.boxes.size(), 1u);
  EXPECT_EQ(t.host.boxes[0].caption, " Save state:  nothing done. ");
  // A folder where the file should go: the rename fails, the temporary file goes.
  std::filesystem::create_directory("taken");
  EXPECT_FALSE(saveMachineState(t.m, "taken"));
  int entries = 0;
  for ([[maybe_unused]] const auto& e : std::filesystem::directory_iterator(dir.path())) ++entries;
  // The one entry is the folder "taken" itself, so neither failed save left a file in the
  // directory.
  EXPECT_EQ(entries, 1);
}

TEST(StateFile, SaveReplacesAnEarlierFileWhole) {
  ScopedTempDir dir;
  // If a shorter state were written over this file in place, a tail of z's would remain and the
  // load would refuse the bytes after the end.
  writeFile("s.d328state", std::string(3000000, 'z'));
  TestMachine t;
  t.m.PC = 55;
  ASSERT_TRUE(saveMachineState(t.m, "s.d328state"));
  TestMachine u;
  ASSERT_TRUE(loadMachineState(u.m, "s.d328state"));
  EXPECT_EQ(u.m.PC, 55);
}

TEST(StateFile, KilledSaveLeavesATemporaryThatTheNextSaveRemoves) {
  ScopedTempDir dir;
  TestMachine t;
  t.m.PC = 77;
  ASSERT_TRUE(saveMachineState(t.m, "s.d328state"));
  // A save killed half way: its temporary holds part of a state, the file as it was.
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    // SIGKILL cannot be caught, so no destructor runs: the temporary stays on disk with 6 bytes,
    // while the kernel drops the child's locks. _exit is a fallback that keeps the child from
    // returning into the test and deleting the shared directory.
    ReplacingFile f;
    std::string why;
    if (f.open("s.d328state", why)) writeWholly(f.fd(), "D328ST", 6);
    raise(SIGKILL);
    _exit(0);
  }
  int status = 0;
  // Waiting first guarantees that the child is gone, and its lock with it, before the file is
  // examined and the next save starts.
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFSIGNALED(status));
  const std::string temp = ReplacingFile::temporaryFor("s.d328state");
  ASSERT_TRUE(std::filesystem::exists(temp));
  TestMachine before;
  ASSERT_TRUE(loadMachineState(before.m, "s.d328state"));
  EXPECT_EQ(before.m.PC, 77);

  t.m.PC = 88;
  ASSERT_TRUE(saveMachineState(t.m, "s.d328state"));
  EXPECT_FALSE(std::filesystem::exists(temp));
  TestMachine after;
  ASSERT_TRUE(loadMachineState(after.m, "s.d328state"));
  EXPECT_EQ(after.m.PC, 88);
}

TEST(StateFile, SaveInProgressElsewhereIsNotTakenOver) {
  ScopedTempDir dir;
  TestMachine t;
  // Another writer holds the temporary (the lock of a save still running).
  const std::string temp = ReplacingFile::temporaryFor("s.d328state");
  const int other = open(temp.c_str(), O_WRONLY | O_CREAT, 0644);
  ASSERT_GE(other, 0);
  // flock belongs to the open file description, not the process, so a second open of the same file
  // conflicts even here, and the test can play both writers itself.
  ASSERT_EQ(flock(other, LOCK_EX), 0);
  t.host.boxes.clear();
  EXPECT_FALSE(saveMachineState(t.m, "s.d328state"));
  ASSERT_EQ(t.host.boxes.size(), 1u);
  EXPECT_EQ(t.host.boxes[0].text, " s.d328state:  the file is being written by another program ");
  // The refused save must leave the other writer's temporary in place and must not create the
  // target.
  EXPECT_TRUE(std::filesystem::exists(temp));
  EXPECT_FALSE(std::filesystem::exists("s.d328state"));
  // Closing releases the lock but leaves the file, the same situation as after a writer that died.
  close(other);
  // Once that writer is gone, its temporary is taken over.
  EXPECT_TRUE(saveMachineState(t.m, "s.d328state"));
  EXPECT_FALSE(std::filesystem::exists(temp));
}

TEST(StateFile, FileMenuSavesAndLoadsThroughTheChooser) {
  ScopedTempDir dir;
  TestMachine t;
  t.m.memB[200] = 3;
  // Each pushed name answers one chooser call. Both are used up by the last two menu calls, which
  // therefore see a cancelled choice.
  t.host.files.push_back("menu.d328state");
  t.host.boxes.clear();
  onMenu(t.m, MENU_SAVE_STATE);
  ASSERT_EQ(t.host.boxes.size(), 1u);
  EXPECT_EQ(t.host.boxes[0].caption, " Save state ");
  // Changed after the save, so that reading 3 again can only come from the loaded file.
  t.m.memB[200] = 4;
  t.host.files.push_back("menu.d328state");
  onMenu(t.m, MENU_LOAD_STATE);
  EXPECT_EQ(t.m.memB[200], 3);
  // A cancelled chooser does nothing.
  t.host.boxes.clear();
  onMenu(t.m, MENU_SAVE_STATE);
  onMenu(t.m, MENU_LOAD_STATE);
  EXPECT_TRUE(t.host.boxes.empty());
}
