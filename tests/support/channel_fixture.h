#pragma once
// A running machine with one channel instruction at a fixed address, and the
// register cells the channel instructions read.
#include <gtest/gtest.h>

#include "core/machine.h"
#include "core/memory.h"
#include "devices/channel/channel_common.h"
#include "instructions/run_loop.h"
#include "test_support.h"

class ChannelFixture : public ::testing::Test {
 protected:
  static constexpr int kAt = 200;  // address of the instruction under test
  TestMachine t;
  Machine& m = t.m;

  // The two-byte instruction B1 A1 B2 A2 at kAt, followed by a jump-free filler.
  void put(int B1, int A1, int B2, int A2) {
    m.memB[kAt] = B1, m.memA[kAt] = A1, m.memB[kAt + 1] = B2, m.memA[kAt + 1] = A2;
    mirrored(m, kAt, 2);  // written from outside: named, as every writer does
    m.PC = kAt;
    m.programMode = 1;
    m.machineRunning = 1;
  }
  void setS(int n, int v) { channel::setRegS(m, n, v); }
  void setR(int n, int v) { writeAddressWord(m, 32512 + 2 * n, v, 0); }
  int byteAt(int a) const { return channel::cellByte(m, a); }
  void setByte(int a, int v) { channel::storeCellByte(m, a, v); }
  // One pass of the run loop's instruction step.
  void step() { executeOneInstruction(m); }
  void typeKey(int code) {
    m.terminal.keyBuffer = code;
    m.terminal.keyReady = 1;
  }
  // Channel buffer at `buf` (BD is 1024 after reset).
  void bufferAt(int buf) { setR(10, buf - 1024); }
};
