// Transmission of the terminal screen back to the machine: pages and lines,
// character sets, the line-end switch, hold and resume, unread keys.
#include <gtest/gtest.h>

#include <vector>

#include "devices/terminal/terminal_transmit.h"
#include "terminal_screen_fixture.h"

namespace {

// Transmission: run the steps, taking every key as the machine would.
struct Transmit : Screen {
  // Emptying the buffer after each code is what lets the next step send another; otherwise the
  // transmission would wait for the key to be read. The limit ends the loop if the transmission
  // never finishes.
  std::vector<int> collect(int limit = 10000) {
    std::vector<int> codes;
    for (int i = 0; i < limit && t.transmitMode > 0; ++i) {
      transmitStep(m);
      if (t.keyReady) {
        codes.push_back(t.keyBuffer);
        t.keyBuffer = -1;
        t.keyReady = 0;
      }
    }
    return codes;
  }
  // An empty row is sent as a single space followed by LF and CR.
  std::vector<int> emptyRows(int n) {
    std::vector<int> v;
    for (int i = 0; i < n; ++i) v.insert(v.end(), {32, 10, 13});
    return v;
  }
};

TEST_F(Transmit, PageSendsEachRowWithLineFeedAndCarriageReturn) {
  put("HELLO");
  m.machineRunning = 1;
  t.escMode = 0;
  putTerminalChar(m, 30);  // RS
  EXPECT_EQ(t.transmitMode, 1);
  // The 24 rows give 7 codes for the first, 22 times 3 for the empty ones and a lone space for the
  // last, which has no line end: 74 in all.
  std::vector<int> want = {'H', 'E', 'L', 'L', 'O', 10, 13};
  auto rest = emptyRows(22);
  want.insert(want.end(), rest.begin(), rest.end());
  want.push_back(32);
  EXPECT_EQ(collect(), want);
  EXPECT_EQ(t.transmitMode, 0);
}

TEST_F(Transmit, CharacterSetChangesInsertSIAndSO) {
  put("\x0f" "AB" "\x0e" "CD");
  m.machineRunning = 1;
  startPageTransmission(m);
  auto codes = collect();
  // SI and SO appear only where the set of the cells changes. The blanks after D are not sent, and
  // 32 is already the second row.
  std::vector<int> head(codes.begin(), codes.begin() + 9);
  EXPECT_EQ(head, (std::vector<int>{15, 'A', 'B', 14, 'C', 'D', 10, 13, 32}));
}

TEST_F(Transmit, FullRowsAndTheLineEndSwitch) {
  put(std::string(80, 'A'));
  put("B");
  m.machineRunning = 1;
  startPageTransmission(m);
  auto codes = collect();
  ASSERT_GE(codes.size(), 84u);
  // Index 79 is the eightieth A, so the line end of a full row sits at 80 and 81 and B follows at
  // 82.
  EXPECT_EQ(std::vector<int>(codes.begin() + 79, codes.begin() + 84),
            (std::vector<int>{'A', 10, 13, 'B', 10}));
  resetTerminal(m);
  put(std::string(80, 'A'));
  put("B");
  t.lineEndSwitch = 1;
  startPageTransmission(m);
  codes = collect();
  // With the switch on, B follows the last A directly and 32 stands for the empty third row.
  EXPECT_EQ(std::vector<int>(codes.begin() + 79, codes.begin() + 82), (std::vector<int>{'A', 'B', 32}));
  EXPECT_EQ(std::count(codes.begin(), codes.end(), 10), 0);
}

TEST_F(Transmit, LineSendsTheCursorRowOnly) {
  put("ONE\r\nTWO");
  m.machineRunning = 1;
  t.escMode = 0;
  putTerminalChar(m, 6);  // ACK
  // The cursor is still in the row of TWO, and a single line ends without LF and CR.
  EXPECT_EQ(collect(), (std::vector<int>{'T', 'W', 'O'}));
}

TEST_F(Transmit, HoldAndResume) {
  put("ABCDEF");
  m.machineRunning = 1;
  startPageTransmission(m);
  transmitStep(m);
  EXPECT_EQ(t.keyBuffer, 'A');
  putTerminalChar(m, 19);  // DC3 holds and empties the buffer
  EXPECT_EQ(t.transmitMode, 0);
  EXPECT_EQ(t.transmitHeld, 1);
  EXPECT_EQ(t.keyBuffer, -1);
  EXPECT_EQ(row(0), "ABCDEF");  // no insertion while transmitting
  putTerminalChar(m, 17);       // DC1
  EXPECT_EQ(t.transmitMode, 1);
  // The A that was thrown out of the buffer is not repeated; sending goes on with the next cell.
  auto codes = collect();
  EXPECT_EQ(std::vector<int>(codes.begin(), codes.begin() + 5), (std::vector<int>{'B', 'C', 'D', 'E', 'F'}));
}

TEST_F(Transmit, AnUnreadKeyIsDroppedAfterAThousandPasses) {
  put("AB");
  m.machineRunning = 1;
  startPageTransmission(m);
  transmitStep(m);
  EXPECT_EQ(t.keyBuffer, 'A');
  // The unread code survives exactly 1000 further steps, and step 1001 replaces it with B.
  for (int i = 0; i < 1000; ++i) transmitStep(m);
  EXPECT_EQ(t.keyBuffer, 'A');
  transmitStep(m);
  EXPECT_EQ(t.keyBuffer, 'B');
}

TEST_F(Transmit, WaitsWhileANumberIsEntered) {
  put("AB");
  startPageTransmission(m);
  m.entryActive = 1;
  transmitStep(m);
  // The step held back by number entry loses nothing: A is still the first code afterwards.
  EXPECT_EQ(t.keyBuffer, -1);
  m.entryActive = 0;
  transmitStep(m);
  EXPECT_EQ(t.keyBuffer, 'A');
}

}  // namespace
