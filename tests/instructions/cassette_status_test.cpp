// The cassette status codes of group 4: their notices under rare-command
// detection and the status bytes of transport, sync search and errors.
#include <gtest/gtest.h>

#include <string>

#include "case_names.h"
#include "channel_fixture.h"

namespace {

// These tests execute the cassette codes 4 12 12 A2 one at a time and check the status they leave.
// One table covers the notice shown under rare-command detection, where only A2 and the caption
// differ. The Cassette tests chain several codes on one machine, so tape flags, sync counter and
// S0 carry over from one run to the next. S0 keeps its last value until a code writes it, so it is
// read right after the code that reports.
struct NoticeCase {
  int A2;
  const char* caption;
};

std::string caseName(const NoticeCase& c) { return std::string(c.caption); }

class CassetteNotice : public ChannelFixture, public ::testing::WithParamInterface<NoticeCase> {};

TEST_P(CassetteNotice, AsksUnderRareDetection) {
  m.detectRare = 1;
  put(4, 12, 12, GetParam().A2);
  // The queued No answers the notice, and that answer is what clears detectRare below; the command
  // still completes.
  t.host.answers.push_back(Answer::No);
  step();
  // This has to be an ASSERT because the next line indexes the first box, which would not exist if
  // no notice appeared.
  ASSERT_EQ(t.host.boxes.size(), 1u);
  EXPECT_EQ(t.host.boxes[0].caption, GetParam().caption);
  EXPECT_EQ(m.detectRare, 0);
  EXPECT_EQ(m.PC, kAt + 2);
}

INSTANTIATE_TEST_SUITE_P(Table, CassetteNotice,
                         ::testing::Values(NoticeCase{4, "Command SAVC detected. Show again?"},
                                           NoticeCase{5, "Command CLDRS detected. Show again?"},
                                           NoticeCase{6, "Command SNCS detected. Show again?"},
                                           NoticeCase{7, "Command INFS detected. Show again?"},
                                           NoticeCase{10, "Command SMER detected. Show again?"},
                                           NoticeCase{12, "Command SAVS detected. Show again?"},
                                           NoticeCase{13, "Command CRFS detected. Show again?"}), CaseName());

class Cassette : public ChannelFixture {
 protected:
  void run(int A2) {
    put(4, 12, 12, A2);
    step();
  }
  // S0 lies in cell 32528; the later S registers follow it cell by cell.
  int s0() const { return byteAt(32528); }
};

TEST_F(Cassette, StatusAfterResetIsNotReady) {
  EXPECT_EQ(m.ins.tapeStatus, 1);
  run(7);  // INFS
  EXPECT_EQ(s0(), 1);
}

TEST_F(Cassette, TransportWithAndWithoutTape) {
  run(3);  // TRTAP, no tape
  // The transport starts even without a tape, but ready and status change only once a file is
  // open.
  EXPECT_EQ(m.tape.tapeRunning, 1);
  EXPECT_EQ(m.tape.tapeReady, 0);
  EXPECT_EQ(m.ins.tapeStatus, 1);
  m.tape.openedFileIn = 1;
  run(3);
  EXPECT_EQ(m.tape.tapeReady, 1);
  EXPECT_EQ(m.ins.tapeStatus, 0);
  run(5);  // CLDRS
  // CLDRS and INFS use opposite senses: with a ready tape CLDRS leaves 1 in S0, and INFS leaves 0.
  EXPECT_EQ(s0(), 1);
  run(7);  // INFS: ready
  EXPECT_EQ(s0(), 0);
  run(0);  // STTAP
  EXPECT_EQ(m.tape.tapeRunning, 0);
  EXPECT_EQ(m.ins.tapeStatus, 1);
}

TEST_F(Cassette, SaveStatusForgetsTheTapeOnlyWhenClosed) {
  m.tape.tapeReady = 1;
  m.tape.openedFileIn = 1;
  run(4);  // SAVC
  EXPECT_EQ(m.tape.tapeReady, 1);
  // Closing the file between the two codes is what makes the second one drop tapeReady; with the
  // file open the first one kept it.
  m.tape.openedFileIn = 0;
  run(12);  // SAVS
  EXPECT_EQ(m.tape.tapeReady, 0);
  run(5);  // CLDRS
  EXPECT_EQ(s0(), 0);
}

TEST_F(Cassette, SyncSearchCountsThroughItsCycle) {
  m.tape.openedFileIn = 1;
  run(3);  // TRTAP
  int firstNotReady = 0, readyAgain = 0;
  // Calls 1 to 4096 report ready, call 4097 is the first not ready one, and call 8193 reports
  // ready again and leaves the counter at 0. The loop must therefore run one call past 8192.
  for (int i = 1; i <= 8193; ++i) {
    run(6);
    if (s0() == 1 && !firstNotReady) firstNotReady = i;
    if (firstNotReady && s0() == 0 && !readyAgain) readyAgain = i;
  }
  EXPECT_EQ(firstNotReady, 4097);
  EXPECT_EQ(readyAgain, 8193);
  EXPECT_EQ(m.ins.syncCounter, 0);
}

TEST_F(Cassette, SyncSearchWithoutTransportIsNotReady) {
  run(6);
  EXPECT_EQ(s0(), 1);
  // The counter advances even when the transport is stopped.
  EXPECT_EQ(m.ins.syncCounter, 1);
}

TEST_F(Cassette, ErrorLampAndFixedStatus) {
  run(10);  // SMER
  EXPECT_EQ(m.tapeLamp, kLampLit);
  run(13);  // CRFS
  EXPECT_EQ(s0(), 1);
  // The 9 is a marker: LAMP and ELMG must leave S0 alone, so it is still there afterwards.
  setS(0, 9);
  run(2);   // LAMP
  run(11);  // ELMG
  EXPECT_EQ(s0(), 9);
  EXPECT_EQ(m.PC, kAt + 2);
}

}  // namespace
