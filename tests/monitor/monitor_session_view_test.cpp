// The window's monitor without its widgets: the factorial example deposited
// at 00000, breakpoints set by clicking disassembly rows, Go run by the run
// loop's batches (as the window runs them) until the breakpoint stops the
// machine as STOP does, the views and the output after the stop, Step and
// Stop, and the memory view.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "channel_temp_dir.h"
#include "frontend/front_end.h"
#include "frontend/loop_monitor_shell.h"
#include "monitor/monitor_session.h"
#include "test_support.h"

using ::testing::EndsWith;
using ::testing::HasSubstr;

namespace {

class NoPressShell : public MonitorShell {
 public:
  std::string press(const std::vector<std::string>&) override { return "no keys here"; }
  bool runUntilStop() override { return false; }  // the window's loop runs the machine
  bool saveState(const std::string&) override { return false; }
  bool loadState(const std::string&) override { return false; }
};

struct Session {
  TestMachine t;
  Machine& m = t.m;
  NoPressShell shell;
  MonitorSession s{m, shell};
  Session() {
    s.command(
        "deposit 0 0701 0404 0100 0404 0101 0404 0102 1300 0000 1301 0010 0405 0101 0402 0100 0405 0102 "
        "0400 0101 1408 0308 1402 0011 0405 0101 0604 0405 0102 0601 0405 0100 0512");
    m.PC = 0;
  }
  // The window's loop: batches until the machine stops (or a bound).
  void runUntilStopped() {
    for (int k = 0; k < 100 && machineRunning(m); ++k) runBatch(m, 16384);
  }
  int rowOf(int address) {
    const auto& rows = s.disassembly();
    for (size_t k = 0; k < rows.size(); ++k)
      if (rows[k].address == address) return static_cast<int>(k);
    return -1;
  }
};

TEST(MonitorSessionView, DisassemblyRowsFromPCWithMarks) {
  Session x;
  const auto& rows = x.s.disassembly();
  ASSERT_EQ(rows.size(), static_cast<size_t>(MonitorSession::kRows));
  EXPECT_EQ(rows[0].text, " > 00000  0701       DIG 1");
  EXPECT_TRUE(rows[0].atPC);
  EXPECT_EQ(rows[6].text, "   00011  0405 0101  MOV C11,X");
  EXPECT_EQ(rows[6].address, 11);
  // PC in the middle of the program: rows begin a few instructions before it,
  // on an instruction boundary.
  x.m.PC = 23;
  const auto& later = x.s.disassembly();
  EXPECT_EQ(later[0].address, 0) << "the first row stays while PC is well inside the view";
  x.m.PC = 31;  // the eighteenth row from 00000: too near the bottom
  const auto& far = x.s.disassembly();
  EXPECT_EQ(far[0].address, 23);
  EXPECT_TRUE(far[5].atPC);
  EXPECT_EQ(far[5].address, 31);
}

TEST(MonitorSessionView, ClickingARowTogglesItsBreakpointThroughTheMonitor) {
  Session x;
  const int row = x.rowOf(11);
  x.s.clickRow(row);
  EXPECT_THAT(x.s.output(), EndsWith("d328> break 00011\nbreak at 00011  0405 0101  MOV C11,X\n"));
  EXPECT_EQ(x.s.disassembly()[static_cast<size_t>(row)].text, "*  00011  0405 0101  MOV C11,X");
  EXPECT_EQ(x.m.debugStops, &x.s.debugStops());
  x.s.clickRow(row);
  EXPECT_THAT(x.s.output(), EndsWith("d328> nobreak 00011\nbreakpoint at 00011 removed\n"));
  EXPECT_FALSE(x.s.disassembly()[static_cast<size_t>(row)].breakpoint);
  EXPECT_EQ(x.m.debugStops, nullptr);
  x.s.clickRow(99);  // below the rows: nothing
  x.s.clickRow(-1);
  EXPECT_THAT(x.s.output(), EndsWith("removed\n"));
}

TEST(MonitorSessionView, GoStopsAtTheBreakpointInTheRunLoopAndGoContinues) {
  Session x;
  x.s.clickRow(x.rowOf(11));
  x.s.poll();
  x.s.go();
  EXPECT_THAT(x.s.output(), EndsWith("d328> go\nrunning from 00000  0701       DIG 1\n"));
  EXPECT_TRUE(machineRunning(x.m)) << "go returns at once; the shell's loop runs the program";
  EXPECT_EQ(x.s.status(), "running");
  EXPECT_TRUE(x.s.poll());
  EXPECT_FALSE(x.s.poll()) << "nothing to draw while the program runs on";
  x.runUntilStopped();
  EXPECT_TRUE(x.s.poll());
  EXPECT_EQ(x.m.PC, 11);
  EXPECT_EQ(x.m.programMode, 0) << "stopped as by STOP";
  EXPECT_THAT(x.s.output(), EndsWith("stop: breakpoint at 00011  0405 0101  MOV C11,X\n"));
  EXPECT_EQ(x.s.status(), "stop: breakpoint at 00011  0405 0101  MOV C11,X");
  const auto& rows = x.s.disassembly();
  EXPECT_EQ(rows[static_cast<size_t>(x.rowOf(11))].text, "*> 00011  0405 0101  MOV C11,X");
  EXPECT_THAT(x.s.registers(), HasSubstr("PC=00011 mode=0 running=0"));
  // Go again: one more round of the loop, back at the breakpoint.
  const uint64_t before = x.m.instructionsExecuted;
  x.s.go();
  x.runUntilStopped();
  x.s.poll();
  EXPECT_EQ(x.m.PC, 11);
  EXPECT_EQ(x.m.instructionsExecuted - before, 6u);
  // Without the breakpoint the program runs to its END.
  x.s.command("nobreak all");
  x.s.go();
  x.runUntilStopped();
  EXPECT_TRUE(x.s.poll());
  EXPECT_THAT(x.s.output(), EndsWith("stop: the machine stopped at 00000  0701       DIG 1\n"));
}

TEST(MonitorSessionView, StepLeavesTheMachineStoppedAndStopHaltsARunningOne) {
  Session x;
  x.s.step();
  EXPECT_THAT(x.s.output(), EndsWith("d328> step\nstop: 1 step done at 00001  0404 0100  MOV X,C10\n"));
  EXPECT_FALSE(machineRunning(x.m));
  EXPECT_EQ(x.s.status(), "stop: 1 step done at 00001  0404 0100  MOV X,C10");
  EXPECT_TRUE(x.s.disassembly()[1].atPC);
  x.s.command("trace on");
  x.s.command("step 2");
  EXPECT_THAT(x.s.output(), EndsWith("trace: 00001  0404 0100  MOV X,C10\ntrace: 00003  0404 0101  MOV X,C11\n"
                                     "stop: 2 steps done at 00005  0404 0102  MOV X,C12\n"));
  EXPECT_EQ(x.s.status(), "stop: 2 steps done at 00005  0404 0102  MOV X,C12") << "the stop after the trace lines";
  x.s.command("trace off");
  x.s.command("watch C10");
  x.s.go();
  x.runUntilStopped();
  x.s.poll();
  EXPECT_THAT(x.s.output(), HasSubstr("stop: watch C10 changed from "));
  EXPECT_THAT(x.s.output(), HasSubstr("by 00013  0402 0100  MUL X,C10\n      now at 00015"));
  x.s.command("nowatch all");
  x.s.command("go 11");
  ASSERT_TRUE(machineRunning(x.m));
  runBatch(x.m, 3);
  x.s.stop();
  EXPECT_TRUE(x.s.poll());
  EXPECT_FALSE(machineRunning(x.m));
  EXPECT_THAT(x.s.output(), EndsWith("stop: stopped by the monitor at 00017  0400 0101  ADD X,C11\n"));
}

TEST(MonitorSessionView, UntilStopsOnceThere) {
  Session x;
  x.s.command("until 19");
  x.runUntilStopped();
  x.s.poll();
  EXPECT_THAT(x.s.output(), EndsWith("stop: reached 00019  1408 0308  SOBZ R08 00023\n"));
  EXPECT_EQ(x.m.debugStops, nullptr);
}

TEST(MonitorSessionView, MemoryRowsOfEightCells) {
  Session x;
  EXPECT_EQ(x.s.memory(3, 2),
            "00000  0701 0404 0100 0404 0101 0404 0102 1300\n"
            "00008  0000 1301 0010 0405 0101 0402 0100 0405\n");
  EXPECT_EQ(x.s.memory(40000, 5), "32760  " + x.s.memory(32760, 1).substr(7)) << "clamped to the last row";
}

// The buttons over a program with calls, as the window's loop runs it:
// 0 BR main; 2 sub: MARK 1, DIG 5, JSM 2 (inner), DIG 6, RTS; 8 inner: MARK 2,
// DIG 7, RTS; 12 main: DIG 1, JSM 1 (sub), DIG 2, JSM 1, END.
struct CallsSession {
  TestMachine t;
  Machine& m = t.m;
  LoopMonitorShell shell{m, t.host, [](const std::string&) {}, [](uint64_t) {}};
  MonitorSession s{m, shell};
  CallsSession() {
    s.command("deposit 0 1403 0011 0408 0001 0705 0002 0706 0511 0408 0002 0707 0511 0701 0001 0702 0001 0512");
    m.PC = 0;
  }
  // The window's loop: batches until the machine stops (or a bound), then a poll.
  void runUntilStopped() {
    for (int k = 0; k < 100 && machineRunning(m); ++k) runBatch(m, 16384);
    s.poll();
  }
};

TEST(MonitorSessionView, NextFinishAndBackButtons) {
  CallsSession x;
  x.s.command("record on");
  x.s.step();
  x.s.step();
  EXPECT_EQ(x.s.status(), "stop: 1 step done at 00013  0001       JSM 0001");
  // Next over the JSM: the window's loop runs the call and stops after it.
  x.s.next();
  EXPECT_THAT(x.s.output(), EndsWith("running from 00013  0001       JSM 0001\n"));
  x.runUntilStopped();
  EXPECT_EQ(x.s.status(), "stop: stepped over to 00014  0702       DIG 2");
  EXPECT_EQ(x.m.machineRunning, 0) << "stopped as by STOP";
  // Into the second call, then Finish back out of it.
  x.s.step();
  x.s.step();
  EXPECT_EQ(x.s.status(), "stop: 1 step done at 00004  0705       DIG 5");
  x.s.finish();
  x.runUntilStopped();
  EXPECT_EQ(x.s.status(), "stop: returned to 00016  0512       END");
  // Back: one instruction, then the one before it.
  x.s.back();
  EXPECT_EQ(x.s.status(), "stop: back 1 to 00007  0511       RTS");
  x.s.back();
  EXPECT_EQ(x.s.status(), "stop: back 1 to 00006  0706       DIG 6");
  EXPECT_EQ(x.m.machineRunning, 0);
  const auto& rows = x.s.disassembly();
  const auto pc = std::find_if(rows.begin(), rows.end(), [](const DisassemblyRow& r) { return r.atPC; });
  ASSERT_NE(pc, rows.end());
  EXPECT_EQ(pc->address, 6) << "the disassembly follows PC back";
}

TEST(MonitorSessionView, BackWithoutRecordingSaysHow) {
  CallsSession x;
  x.s.step();
  x.s.back();
  EXPECT_THAT(x.s.output(), EndsWith("d328> back\nerror: nothing is recorded: record on keeps what runs from then on\n"));
}

TEST(MonitorSessionView, PressTakesTheRunnersTokens) {
  ScopedTempDir dir;
  std::filesystem::copy_file(std::filesystem::path(D328_EXAMPLE_TAPES) / "factorial.txt", "factorial.txt");
  TestMachine t;
  LoopMonitorShell shell(t.m, t.host, [&](const std::string& path) { t.host.files.push_front(path); },
                         [&](uint64_t ms) { t.host.now += static_cast<uint32_t>(ms); });
  MonitorSession s(t.m, shell);
  s.command("press menu:open-tape=factorial.txt L");
  EXPECT_THAT(s.output(), EndsWith("   (stopped)\n"));
  s.command("examine 11");
  EXPECT_THAT(s.output(), EndsWith("d328> examine 11\n00011  0405 0101  MOV C11,X\n"));
  // A refused line presses nothing: the tape stays where L left it.
  const int64_t position = t.m.tape.dwC;
  s.command("press L Shift+X frobnicate");
  EXPECT_THAT(s.output(), EndsWith("error: unknown token 'frobnicate'\n"));
  s.command("press menu:frobnicate");
  EXPECT_THAT(s.output(), EndsWith("error: unknown token 'menu:frobnicate'\n"));
  EXPECT_EQ(t.m.tape.dwC, position);
  // time:250 moves the clock on; S starts the program and run:5 runs five
  // of its instructions at once, as in the runner.
  const uint32_t clock = t.host.now;
  s.command("press time:250");
  EXPECT_EQ(t.host.now - clock, 250u);
  const uint64_t before = t.m.instructionsExecuted;
  s.command("press S run:5");
  EXPECT_EQ(t.m.instructionsExecuted - before, 5u);
  EXPECT_EQ(t.m.machineRunning, 1) << "the window's loop runs on";
}

}  // namespace
