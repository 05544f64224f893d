// The run road's fast stretches and superinstructions leave the machine as
// the road of one pass at a time does: programs that loop (so that their
// instructions are decoded and then run in stretches) on two machines, one
// with the decode cache and one without, compared field by field, with the
// values that matter worked out by hand. Then breakpoints as marks: set on an
// instruction that has run in stretches, it stops the program there; cleared,
// the instruction runs in stretches again.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>

#include "core/memory.h"
#include "core/register_file.h"
#include "core/system_area.h"
#include "frontend/front_end.h"
#include "instructions/run_road.h"
#include "instructions/stop_rule.h"
#include "register_loop_program.h"
#include "test_support.h"

namespace {

void put(Machine& m, int at, int B1, int A1, int B2, int A2) {
  m.memB[at] = B1, m.memA[at] = A1, m.memB[at + 1] = B2, m.memA[at + 1] = A2;
  mirrored(m, at, 2);
}
void putByte(Machine& m, int at, int B, int A) {
  m.memB[at] = B, m.memA[at] = A;
  mirrored(m, at, 1);
}
void start(Machine& m, int pc) {
  m.PC = pc;
  m.programMode = 1;
  m.machineRunning = 1;
}
// Register n := the word that puts its address at cell e (through BD).
void pointAt(Machine& m, int n, int e) { setR(m, n, (e - baseBD(m)) & 0x7FFF); }

// The register loop: 0 ADD R2,R1, 2 SOBZ R3 (to 6), 4 BR 0, 6 SUB R1,R1,
// 8 MOV R4,R3, 10 BR 0; R2 = 1, R3 = 5, R4 = 7.
// The benchmarks' loop, with counts small enough to end its rounds.
void registerLoop(Machine& m) {
  regloop::load(m);
  mirrored(m, 0, 12);
  setR(m, 3, 5);
  setR(m, 4, 7);
}

// ADD R2,R1 overflows in the third round (R1 from 32765 by 1), inside a
// stretch that began at the MARK: the OP is recorded with the PC word of the
// ADD (2) in T0. 0 MARK, 2 ADD R2,R1, 4 BR 0.
void overflowingLoop(Machine& m) {
  put(m, 0, 4, 8, 0, 0);
  put(m, 2, 11, 0, 2, 1);
  put(m, 4, 14, 2, 0, 5);
  setR(m, 1, 32765);
  setR(m, 2, 1);
  start(m, 0);
}

// A store through @R9 into cell 32541 in the second round, inside a
// stretch, raises the keyboard interrupt (keyReady on), taken right after
// it: PC goes to the byte of cell 4 (64, an END). 0 BR 16; 16 MARK,
// 18 ADD #8,R10, 20 MOV S5,@R9, 22 BR 16; S5 (R10's low byte) from 0x70:
// 0x78 is no request, 0x80 is one.
void interruptingLoop(Machine& m) {
  put(m, 0, 14, 3, 0, 15);
  putByte(m, 4, 4, 0);
  putByte(m, 64, 5, 12);
  put(m, 16, 4, 8, 0, 0);
  put(m, 18, 10, 0, 8, 10);
  put(m, 20, 9, 12, 5, 9);
  put(m, 22, 14, 2, 0, 7);
  setR(m, 10, 0x0070);
  pointAt(m, 9, kCellIntRequest);
  m.terminal.keyReady = 1;
  start(m, 0);
}

// BEV @R2 reads the low byte of the PC word, its own address 18 (0x12, two
// one bits): it always skips the ADD, so R5 stays 0; a PC word left as the
// stretch found it (16, 0x10) would let the ADD count. 16 MARK, 18 BEV @R2
// (skip 4), 20 ADD R6,R5, 22 SOBZ R3 (to 26), 24 BR 16, 26 END.
void pcWordReadingLoop(Machine& m) {
  put(m, 16, 4, 8, 0, 0);
  put(m, 18, 14, 7, 3, 2);
  put(m, 20, 11, 0, 6, 5);
  put(m, 22, 14, 8, 3, 3);
  put(m, 24, 14, 2, 0, 9);
  putByte(m, 26, 5, 12);
  pointAt(m, 2, kCellPCWord + 1);
  setR(m, 3, 4);
  setR(m, 5, 0);
  setR(m, 6, 1);
  start(m, 16);
}

// MOV R4,@R9 into the PC word jumps to R4 + 1 (18) with the mode of R4's
// sign: 16 MOV R4,@R9, 18 SOBZ R3 (to 22), 20 BR 16, 22 END.
void jumpThroughPCWordLoop(Machine& m) {
  put(m, 16, 9, 4, 4, 9);
  put(m, 18, 14, 8, 3, 3);
  put(m, 20, 14, 2, 0, 5);
  putByte(m, 22, 5, 12);
  setR(m, 3, 3);
  setR(m, 4, 0x8000 | 17);
  pointAt(m, 9, kCellPCWord);
  start(m, 16);
}

// The loop's BR at 4 (run as the last of the superinstruction ADD, SOBZ, BR)
// is rewritten by MOV R10,@R9 into BR forward to 12 (an END) after the first
// round: 0 ADD R2,R1, 2 SOBZ R3 (to 6), 4 BR 0, 6 MOV R7,R3, 8 MOV R10,@R9,
// 10 BR 0, 12 END; R2 = 1, R3 = 3, R7 = 2, R10 = 0xE307. Round one adds 3,
// round two once before its SOBZ (R3 2 -> 1) reaches the new BR: R1 = 4.
void rewrittenSuperinstruction(Machine& m) {
  put(m, 0, 11, 0, 2, 1);
  put(m, 2, 14, 8, 3, 3);
  put(m, 4, 14, 2, 0, 5);
  put(m, 6, 11, 4, 7, 3);
  put(m, 8, 9, 4, 10, 9);
  put(m, 10, 14, 2, 0, 11);
  putByte(m, 12, 5, 12);
  setR(m, 1, 0);
  setR(m, 2, 1);
  setR(m, 3, 3);
  setR(m, 7, 2);
  setR(m, 10, 0xE307);
  pointAt(m, 9, 4);
  start(m, 0);
}

// The register loop with a keyboard interrupt requested in cell 32541 that
// is not enabled (keyReady off): it is never due, and the loop runs in
// stretches as without it.
void requestNotEnabledLoop(Machine& m) {
  registerLoop(m);
  putByte(m, kCellIntRequest, 8, 0);
  m.terminal.keyReady = 0;
}

// The counting loop ADD, SOBZ, BR back to the ADD ends in its fourth round,
// where the SOBZ of a counter set to 0 by the MOV lights the lamp: 0 ADD
// R2,R1, 2 SOBZ R3 (to 6), 4 BR 0, 6 MOV R4,R3, 8 BR 0; R2 = 1, R3 = 3, R4 = 0.
void countingLoopToTheLamp(Machine& m) {
  put(m, 0, 11, 0, 2, 1);
  put(m, 2, 14, 8, 3, 3);
  put(m, 4, 14, 2, 0, 5);
  put(m, 6, 11, 4, 4, 3);
  put(m, 8, 14, 2, 0, 9);
  setR(m, 1, 0);
  setR(m, 2, 1);
  setR(m, 3, 3);
  setR(m, 4, 0);
  start(m, 0);
}

// The counting loop whose ADD overflows in its sixth round (R1 from 32750
// by 3), inside a stretch, and goes on: 0 ADD R2,R1, 2 SOBZ R3 (to 6), 4 BR
// 0, 6 END; R3 = 100. 20 instructions are seven ADDs and seven SOBZs.
void countingLoopOverflowing(Machine& m) {
  put(m, 0, 11, 0, 2, 1);
  put(m, 2, 14, 8, 3, 3);
  put(m, 4, 14, 2, 0, 5);
  putByte(m, 6, 5, 12);
  setR(m, 1, 32750);
  setR(m, 2, 3);
  setR(m, 3, 100);
  start(m, 0);
}

// Pages 1 and 3 show one segment: every register store is mirrored into
// page 1 (16384 cells below).
void showP3InP1(Machine& m) {
  m.P1 = m.P3;
  m.EqSeg = classifyEqSeg(m.P0, m.P1, m.P2, m.P3);
}
void mirroredRegisterLoop(Machine& m) {
  showP3InP1(m);
  registerLoop(m);
}

// A store through an address every 4th instruction: 0 ADD R2,R1, 2 MOV
// R1,@R5, 4 SOBZ R3 (to 8), 6 BR 0, 8 END; R3 = 5, R5 at cell 1000.
void storeLoop(Machine& m) {
  put(m, 0, 11, 0, 2, 1);
  put(m, 2, 9, 4, 1, 5);
  put(m, 4, 14, 8, 3, 3);
  put(m, 6, 14, 2, 0, 7);
  putByte(m, 8, 5, 12);
  setR(m, 1, 0);
  setR(m, 2, 1);
  setR(m, 3, 5);
  pointAt(m, 5, 1000);
  start(m, 0);
}

// MOV R6,@R9 rewrites the next instruction every round, at `target` (cell 2
// or a partner of it), with ADD R2,R1 and ADD R2,R4 by turns (R6 and R7
// swap through R10): 0 MOV R6,@R9, 2 ADD R2,R4, 4 MOV R6,R10, 6 MOV R7,R6,
// 8 MOV R10,R7, 10 SOBZ R3 (to 14), 12 BR 0, 14 END; R3 = 5. Rounds 1, 3
// and 5 add to R1, rounds 2 and 4 to R4; a stale entry would add to one only.
void rewritingLoopAt(Machine& m, int target) {
  put(m, 0, 9, 4, 6, 9);
  put(m, 2, 11, 0, 2, 4);
  put(m, 4, 11, 4, 6, 10);
  put(m, 6, 11, 4, 7, 6);
  put(m, 8, 11, 4, 10, 7);
  put(m, 10, 14, 8, 3, 3);
  put(m, 12, 14, 2, 0, 13);
  putByte(m, 14, 5, 12);
  setR(m, 1, 0);
  setR(m, 2, 1);
  setR(m, 3, 5);
  setR(m, 4, 0);
  setR(m, 6, 0xB021);
  setR(m, 7, 0xB024);
  pointAt(m, 9, target);
  start(m, 0);
}
void rewritingLoop(Machine& m) { rewritingLoopAt(m, 2); }
// The same with pages 0 and 1 showing one segment, the store made into
// page 1 at the partner of cell 2.
void rewritingLoopThroughAPartner(Machine& m) {
  m.P1 = m.P0;
  m.EqSeg = classifyEqSeg(m.P0, m.P1, m.P2, m.P3);
  rewritingLoopAt(m, kPageCells + 2);
}

// With pages 1 and 3 showing one segment, MOV R4,@R9 stores into page 1 at
// the partner of R5, and so into R5: 0 MOV R4,@R9, 2 ADD R5,R1, 4 SOBZ R3
// (to 8), 6 BR 0, 8 END; R4 = 2, R3 = 3: R1 = 6.
void storeIntoARegistersPartner(Machine& m) {
  showP3InP1(m);
  put(m, 0, 9, 4, 4, 9);
  put(m, 2, 11, 0, 5, 1);
  put(m, 4, 14, 8, 3, 3);
  put(m, 6, 14, 2, 0, 7);
  putByte(m, 8, 5, 12);
  setR(m, 1, 0);
  setR(m, 3, 3);
  setR(m, 4, 2);
  setR(m, 5, 0);
  pointAt(m, 9, rCell(5) - 2 * kPageCells);
  start(m, 0);
}

// The counting loop with a store: its MOV rewrites the loop's SOBZ every
// round with R1, which the ADD of R2 = -1 turns from -0x6833 into SOBZ R4,
// SOBZ R5 and SOBZ R6 by turns; each store ends the loop after it:
// 0 ADD R2,R1, 2 MOV R1,@R9, 4 SOBZ R3 (to 8), 6 BR 0, 8 END; R4 = R5 = 5,
// R6 = 1, which counts to 0 in the third round.
void storeRewritingTheCountingLoop(Machine& m) {
  put(m, 0, 11, 0, 2, 1);
  put(m, 2, 9, 4, 1, 9);
  put(m, 4, 14, 8, 3, 3);
  put(m, 6, 14, 2, 0, 7);
  putByte(m, 8, 5, 12);
  setR(m, 1, 0xE833);
  setR(m, 2, 0x8001);
  setR(m, 3, 5);
  setR(m, 4, 5);
  setR(m, 5, 5);
  setR(m, 6, 1);
  pointAt(m, 9, 4);
  start(m, 0);
}

// The same with pages 0 and 1 showing one segment, the store made into
// page 1 at the partner of the SOBZ.
void storeRewritingTheCountingLoopThroughAPartner(Machine& m) {
  m.P1 = m.P0;
  m.EqSeg = classifyEqSeg(m.P0, m.P1, m.P2, m.P3);
  storeRewritingTheCountingLoop(m);
  pointAt(m, 9, kPageCells + 4);
}

// The counting loop's store walks down by 4 from 108 (R2 = -4) and writes
// two ENDs over its SOBZ in the second round; the END runs next. Pages 1 and
// 3 show one segment. 100 ADD R2,R1, 102 MOV R7,@R1, 104 SOBZ R3 (to 108),
// 106 BR 100, 108 END; R1 = 112, R3 = 10, BD = 0.
void storeEndingTheCountingLoop(Machine& m) {
  showP3InP1(m);
  put(m, 100, 11, 0, 2, 1);
  put(m, 102, 9, 4, 7, 1);
  put(m, 104, 14, 8, 3, 3);
  put(m, 106, 14, 2, 0, 7);
  putByte(m, 108, 5, 12);
  setR(m, 1, 112);
  setR(m, 2, 0x8004);
  setR(m, 3, 10);
  setR(m, 7, 0x5C5C);
  writeWord(m, kCellBD, 0);
  mirrored(m, kCellBD, 2);
  start(m, 100);
}

// The counting loop whose store goes into its own counter (R3), through
// the handler: 0 ADD R2,R1, 2 MOV R1,@R9, 4 SOBZ R3 (to 8), 6 BR 0, 8 END;
// R2 = 5. Round k sets R3 to 5 k and counts it down by one.
void countingLoopStoringIntoItsCounter(Machine& m) {
  storeLoop(m);
  setR(m, 2, 5);
  put(m, 2, 9, 4, 1, 9);
  pointAt(m, 9, rCell(3));
}

// The counting loop storing R1 at BD + R3, its own counter (BD = 1000):
// 0 ADD R2,R1, 2 MOV R1,@R3, 4 SOBZ R3 (to 8), 6 BR 0, 8 END; R3 = 6. Round
// k stores k at 1007 - k, over the low cell of the round before.
void countingLoopStoringByItsCounter(Machine& m) {
  storeLoop(m);
  setR(m, 3, 6);
  put(m, 2, 9, 4, 1, 3);
  writeWord(m, kCellBD, 1000);
}

struct Program {
  const char* name;
  void (*load)(Machine&);
  uint64_t instructions;  // run in batches of the window's road
  std::function<void(const Machine&)> expect;
};

const Program kPrograms[] = {
    {"RegisterLoop", registerLoop, 17,
     [](const Machine& m) {
       // Five rounds of three, then SUB, MOV, BR.
       EXPECT_EQ(R(m, 1), 0);
       EXPECT_EQ(R(m, 3), 7);
       EXPECT_EQ(m.PC, 0);
       EXPECT_EQ(m.lastPC, 10);
       EXPECT_EQ(m.formerPC, 8);
       EXPECT_EQ(m.jumpTaken, 1);
       EXPECT_EQ(readAddressWord(m, kCellPCWord), 0);
       EXPECT_EQ(m.memB[kCellPCWord], 8) << "the mode bit";
     }},
    {"ARequestNotEnabled", requestNotEnabledLoop, 17,
     [](const Machine& m) {
       EXPECT_EQ(R(m, 1), 0);
       EXPECT_EQ(R(m, 3), 7);
       EXPECT_EQ(m.keyIntRequest, 1);
       EXPECT_EQ(m.intLevel, 0);
     }},
    {"OverflowEndsAStretch", overflowingLoop, 10,
     [](const Machine& m) {
       EXPECT_EQ(m.opLatched, 1);
       EXPECT_EQ(m.memB[kCellOpRecorded], 1);
       EXPECT_EQ(m.memB[kCellTHigh], 8);
       EXPECT_EQ(m.memA[kCellTLow], 2) << "T0 holds the PC word of the ADD at 2";
       EXPECT_EQ(R(m, 1), 0) << "32765 + 3 reduced by 32768";
     }},
    {"AStoreRaisesAnInterrupt", interruptingLoop, 40,
     [](const Machine& m) {
       EXPECT_EQ(m.intLevel, 2);
       EXPECT_EQ(m.machineRunning, 0) << "the END at 64";
       EXPECT_EQ(m.lastPC, 64);
       // The registers saved by the interrupt: the PC word after the MOV at 20.
       EXPECT_EQ(readAddressWord(m, kKeyboardSaveArea + 30), 22);
     }},
    {"AnAddressComputedIntoThePCWord", pcWordReadingLoop, 40,
     [](const Machine& m) {
       EXPECT_EQ(R(m, 5), 0);
       EXPECT_EQ(m.machineRunning, 0);
       EXPECT_EQ(m.lastPC, 26);
     }},
    {"AStoreIntoThePCWordJumps", jumpThroughPCWordLoop, 40,
     [](const Machine& m) {
       EXPECT_EQ(R(m, 3), 0);
       EXPECT_EQ(m.machineRunning, 0);
       EXPECT_EQ(m.lastPC, 22);
     }},
    {"ASuperinstructionRewritten", rewrittenSuperinstruction, 40,
     [](const Machine& m) {
       EXPECT_EQ(R(m, 1), 4);
       EXPECT_EQ(R(m, 3), 1);
       EXPECT_EQ(m.machineRunning, 0);
       EXPECT_EQ(m.lastPC, 12);
     }},
    {"ACountingLoopToTheLamp", countingLoopToTheLamp, 12,
     [](const Machine& m) {
       EXPECT_EQ(R(m, 1), 4);
       EXPECT_EQ(R(m, 3), 0xFFFF) << "0 counted down";
       EXPECT_EQ(m.opLatched, 1);
     }},
    {"ACountingLoopOverflowing", countingLoopOverflowing, 20,
     [](const Machine& m) {
       EXPECT_EQ(R(m, 1), 3) << "32771 reduced by 32768";
       EXPECT_EQ(R(m, 3), 93);
       EXPECT_EQ(m.opLatched, 1);
     }},
    {"ACountingLoopMirrored", mirroredRegisterLoop, 17,
     [](const Machine& m) {
       EXPECT_EQ(R(m, 1), 0);
       EXPECT_EQ(R(m, 3), 7);
       EXPECT_EQ(readWord(m, rCell(3) - 2 * kPageCells), 7) << "R3's partner";
       EXPECT_EQ(readAddressWord(m, kCellPCWord - 2 * kPageCells), 0) << "the PC word's partner";
     }},
    {"AStoreLoop", storeLoop, 40,
     [](const Machine& m) {
       EXPECT_EQ(R(m, 1), 5);
       EXPECT_EQ(readWord(m, 1000), 5);
       EXPECT_EQ(m.machineRunning, 0);
       EXPECT_EQ(m.lastPC, 8);
     }},
    {"AStoreRewritesTheNextInstruction", rewritingLoop, 40,
     [](const Machine& m) {
       EXPECT_EQ(R(m, 1), 3);
       EXPECT_EQ(R(m, 4), 2);
       EXPECT_EQ(readWord(m, 2), 0xB021) << "the fifth round's";
       EXPECT_EQ(m.machineRunning, 0);
       EXPECT_EQ(m.lastPC, 14);
     }},
    {"AStoreRewritesTheNextInstructionThroughAPartner", rewritingLoopThroughAPartner, 40,
     [](const Machine& m) {
       EXPECT_EQ(R(m, 1), 3);
       EXPECT_EQ(R(m, 4), 2);
       EXPECT_EQ(readWord(m, 2), 0xB021);
       EXPECT_EQ(m.lastPC, 14);
     }},
    {"AStoreIntoARegistersPartner", storeIntoARegistersPartner, 40,
     [](const Machine& m) {
       EXPECT_EQ(R(m, 5), 2);
       EXPECT_EQ(R(m, 1), 6);
       EXPECT_EQ(m.lastPC, 8);
     }},
    {"AStoreRewritesTheCountingLoop", storeRewritingTheCountingLoop, 40,
     [](const Machine& m) {
       EXPECT_EQ(R(m, 1), 0xE836);
       EXPECT_EQ(R(m, 3), 5) << "SOBZ R3 ran never";
       EXPECT_EQ(R(m, 4), 4);
       EXPECT_EQ(R(m, 5), 4);
       EXPECT_EQ(R(m, 6), 0);
       EXPECT_EQ(m.lastPC, 8);
     }},
    {"AStoreRewritesTheCountingLoopThroughAPartner", storeRewritingTheCountingLoopThroughAPartner, 40,
     [](const Machine& m) {
       EXPECT_EQ(R(m, 1), 0xE836);
       EXPECT_EQ(R(m, 3), 5);
       EXPECT_EQ(R(m, 6), 0);
       EXPECT_EQ(readWord(m, kPageCells + 4), 0xE836);
     }},
    {"AStoreEndsTheCountingLoop", storeEndingTheCountingLoop, 40,
     [](const Machine& m) {
       EXPECT_EQ(R(m, 1), 104);
       EXPECT_EQ(R(m, 3), 9);
       EXPECT_EQ(m.machineRunning, 0);
       EXPECT_EQ(m.lastPC, 104);
     }},
    {"ACountingLoopStoringIntoItsCounter", countingLoopStoringIntoItsCounter, 40,
     [](const Machine& m) {
       EXPECT_EQ(R(m, 1), 50);
       EXPECT_EQ(R(m, 3), 49);
       EXPECT_EQ(m.PC, 0);
     }},
    {"ACountingLoopStoringByItsCounter", countingLoopStoringByItsCounter, 40,
     [](const Machine& m) {
       EXPECT_EQ(R(m, 1), 6);
       EXPECT_EQ(readWord(m, 1001), 6);
       EXPECT_EQ(readByte(m, 1007), 1) << "the first round's low cell";
       EXPECT_EQ(m.lastPC, 8);
     }},
};

void expectSameMachines(const Machine& a, const Machine& b) {
  EXPECT_EQ(std::memcmp(a.memB, b.memB, sizeof a.memB), 0);
  EXPECT_EQ(std::memcmp(a.memA, b.memA, sizeof a.memA), 0);
  const int fa[] = {a.PC,          a.programMode,       a.machineRunning, a.formerPC,   a.lastPC,
                    a.B1,          a.A1,                a.B2,             a.A2,         a.twoByte,
                    a.jumpTaken,   a.overflowLamp,      a.screenChanged,  a.intLevel,   a.opLatched,
                    a.keyIntRequest, a.printerIntRequest, a.entryActive,  a.ins.entryPoint, a.c_P};
  const int fb[] = {b.PC,          b.programMode,       b.machineRunning, b.formerPC,   b.lastPC,
                    b.B1,          b.A1,                b.B2,             b.A2,         b.twoByte,
                    b.jumpTaken,   b.overflowLamp,      b.screenChanged,  b.intLevel,   b.opLatched,
                    b.keyIntRequest, b.printerIntRequest, b.entryActive,  b.ins.entryPoint, b.c_P};
  for (size_t k = 0; k < std::size(fa); ++k) EXPECT_EQ(fa[k], fb[k]) << "field " << k;
  EXPECT_EQ(a.instructionsExecuted, b.instructionsExecuted);
}

class StretchedProgram : public testing::TestWithParam<Program> {};

TEST_P(StretchedProgram, EndsAsThePassesOneByOne) {
  const Program& p = GetParam();
  TestMachine stretched, plain;
  plain.m.decoded.enabled = false;
  for (Machine* m : {&stretched.m, &plain.m}) {
    p.load(*m);
    // Batches of the window's road, one instruction short of the whole at
    // first, so that a stretch ends on its count too.
    runBatch(*m, p.instructions - 1);
    runBatch(*m, 1);
  }
  EXPECT_GT(stretched.m.decoded.stretches, 0u) << "the program ran in stretches";
  EXPECT_EQ(plain.m.decoded.stretches, 0u);
  expectSameMachines(stretched.m, plain.m);
  p.expect(stretched.m);
}

INSTANTIATE_TEST_SUITE_P(Programs, StretchedProgram, testing::ValuesIn(kPrograms),
                         [](const testing::TestParamInfo<Program>& info) { return std::string(info.param.name); });

// A breakpoint on the SOBZ that has run inside the superinstruction stops
// the loop there; breakpoints elsewhere cost the loop its stretches nowhere.
TEST(FastStretch, ABreakpointSetOnAnInstructionThatRanStopsThere) {
  TestMachine t;
  Machine& m = t.m;
  registerLoop(m);
  setR(m, 3, 30000);
  runBatch(m, 1000);
  ASSERT_EQ(m.machineRunning, 1);
  DebugStops stops;
  for (int a : {12, 100, 5000}) setBreakpoint(stops, a);
  armDebugStops(m, stops);
  const uint64_t stretchesBefore = m.decoded.stretches;
  runBatch(m, 1000);
  EXPECT_EQ(m.machineRunning, 1);
  EXPECT_GT(m.decoded.stretches, stretchesBefore) << "breakpoints never hit leave the stretches running";
  setBreakpoint(stops, 2);
  runBatch(m, 1000);
  EXPECT_EQ(m.machineRunning, 0);
  EXPECT_EQ(m.PC, 2);
  EXPECT_EQ(stops.lastKind, StopKind::Breakpoint);
  EXPECT_EQ(stops.stopCount, 1u);
  disarmDebugStops(m, stops);
}

// A breakpoint set on an instruction that ran in stretches forgets its
// entry; passed over, the instruction is decoded for the road of one pass at
// a time only; cleared, it runs in stretches again.
TEST(FastStretch, ABreakpointsEntryFollowsIt) {
  TestMachine t;
  Machine& m = t.m;
  registerLoop(m);
  setR(m, 3, 30000);
  runBatch(m, 1000);
  ASSERT_EQ(m.decoded.at[2].stretch, kStretchCountDown);
  DebugStops stops;
  setBreakpoint(stops, 2);
  armDebugStops(m, stops);
  runBatch(m, 1000);
  ASSERT_EQ(m.PC, 2);
  EXPECT_EQ(m.decoded.at[2].entry, nullptr);
  start(m, 2);
  runBatch(m, 2);
  EXPECT_EQ(m.PC, 0) << "the SOBZ and the BR ran";
  ASSERT_NE(m.decoded.at[2].entry, nullptr);
  EXPECT_EQ(m.decoded.at[2].stretch, kStretchNone) << "no stretch runs over a breakpoint";
  clearBreakpoint(stops, 2);
  setBreakpoint(stops, 5000);
  runBatch(m, 1000);
  EXPECT_EQ(m.machineRunning, 1);
  EXPECT_EQ(m.decoded.at[2].stretch, kStretchCountDown);
  disarmDebugStops(m, stops);
}

// Marks forget the entry at their own address only.
TEST(FastStretch, AStopMarkForgetsItsEntry) {
  TestMachine t;
  Machine& m = t.m;
  registerLoop(m);
  runBatch(m, 20);
  for (int a : {0, 2, 4}) ASSERT_NE(m.decoded.at[a].entry, nullptr);
  m.decoded.setStopMark(2, true);
  EXPECT_NE(m.decoded.at[0].entry, nullptr);
  EXPECT_EQ(m.decoded.at[2].entry, nullptr);
  EXPECT_NE(m.decoded.at[4].entry, nullptr);
  runBatch(m, 20);
  ASSERT_NE(m.decoded.at[2].entry, nullptr);
  EXPECT_EQ(m.decoded.at[2].stretch, kStretchNone);
  m.decoded.setStopMark(2, false);
  EXPECT_EQ(m.decoded.at[2].entry, nullptr);
}

// The re-decode check covers the superinstruction's later parts: a SOBZ
// changed without naming its cells stops the program at it.
TEST(FastStretchDeathTest, TheCheckCoversTheSuperinstruction) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_DEATH(
      {
        TestMachine t;
        Machine& m = t.m;
        m.decoded.check = true;
        registerLoop(m);
        setR(m, 3, 30000);
        runBatch(m, 100);
        m.memA[3] = 4;  // SOBZ R04, not named
        runBatch(m, 100);
      },
      "the decoded instruction at 2 is stale: decoded 14 8 3 3 \\(length 2\\), memory holds 14 8 3 4");
}

}  // namespace
