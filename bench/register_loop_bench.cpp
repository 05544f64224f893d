// Instructions per second of a register loop: SOBZ counting R3 down, a
// register add and a branch back, executed through the run loop's one-
// instruction step (fetch, dispatch and everything after an instruction).
// None of these instructions touches the decimal number conversions.
#include <benchmark/benchmark.h>

#include <memory>

#include "core/machine.h"
#include "core/run_loop.h"
#include "instructions/register_file.h"
#include "ui/scripted_host.h"
#include "ui/start_up.h"

namespace {

void put(Machine& m, int P, int B1, int A1, int B2, int A2) {
  m.memB[P] = B1;
  m.memA[P] = A1;
  m.memB[P + 1] = B2;
  m.memA[P + 1] = A2;
}

// 0: ADD R2,R1   2: SOBZ R3 (+4)   4: BR back to 0
// 6: SUB R1,R1   8: MOV R4,R3      10: BR back to 0   (the counters start again)
void loadRegisterLoop(Machine& m) {
  put(m, 0, 11, 0, 2, 1);
  put(m, 2, 14, 8, 3, 3);
  put(m, 4, 14, 2, 0, 5);
  put(m, 6, 11, 1, 1, 1);
  put(m, 8, 11, 4, 4, 3);
  put(m, 10, 14, 2, 0, 11);
  setR(m, 1, 0);
  setR(m, 2, 1);
  setR(m, 3, 0x7FFF);
  setR(m, 4, 0x7FFF);
  m.PC = 0;
  m.programMode = 1;
  m.machineRunning = 1;
}

void BM_RegisterLoop(benchmark::State& state) {
  ScriptedHost host;
  auto m = std::make_unique<Machine>();
  m->host = &host;
  startUp(*m);
  loadRegisterLoop(*m);
  for (auto _ : state) executeOneInstruction(*m);
  state.SetItemsProcessed(state.iterations());
  if (m->machineRunning != 1 || m->PC > 11 || m->overflowLamp == kLampLit)
    state.SkipWithError("the loop left its instructions or overflowed");
}
BENCHMARK(BM_RegisterLoop);

// The same loop with pages sharing a segment, so that every store is mirrored.
void BM_RegisterLoopMirrored(benchmark::State& state) {
  ScriptedHost host;
  auto m = std::make_unique<Machine>();
  m->host = &host;
  startUp(*m);
  m->P1 = m->P3;
  m->EqSeg = 2;
  loadRegisterLoop(*m);
  for (auto _ : state) executeOneInstruction(*m);
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_RegisterLoopMirrored);

}  // namespace
