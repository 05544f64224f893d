// Instructions per second of a register loop: SOBZ counting R3 down, a
// register add and a branch back, executed through the run loop's one-
// instruction step (fetch, dispatch and everything after an instruction),
// beside the same loop run by a bare switch (BM_ReferenceSwitchLoop), the
// ceiling that the step is measured against. None of these instructions
// touches the decimal number conversions.
#include <benchmark/benchmark.h>

#include <memory>

#include "instructions/run_loop.h"
#include "register_loop_program.h"
#include "frontend/front_end.h"

namespace {

// A started machine with the loop loaded; with mirroring, pages 1 and 3 show
// the same segment.
std::unique_ptr<Machine> loopMachine(ScriptedHost& host, bool mirroring = false) {
  auto m = std::make_unique<Machine>();
  m->host = &host;
  startUp(*m);
  if (mirroring) {
    m->P1 = m->P3;
    m->EqSeg = 2;
  }
  regloop::load(*m);
  return m;
}

void BM_RegisterLoop(benchmark::State& state) {
  ScriptedHost host;
  auto m = loopMachine(host);
  for (auto _ : state) executeOneInstruction(*m);
  state.SetItemsProcessed(state.iterations());
  if (m->machineRunning != 1 || m->PC > 11 || m->overflowLamp == kLampLit)
    state.SkipWithError("the loop left its instructions or overflowed");
}
BENCHMARK(BM_RegisterLoop);

// The same loop with pages sharing a segment, so that every store is mirrored.
void BM_RegisterLoopMirrored(benchmark::State& state) {
  ScriptedHost host;
  auto m = loopMachine(host, true);
  for (auto _ : state) executeOneInstruction(*m);
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_RegisterLoopMirrored);

// The ceiling: the same six instructions on the same tetrad arrays, decoded by
// a plain switch, one instruction per iteration as above.
void BM_ReferenceSwitchLoop(benchmark::State& state) {
  ScriptedHost host;
  auto m = loopMachine(host);
  int* B = m->memB;
  int* A = m->memA;
  int pc = 0, lamp = 0;
  for (auto _ : state) {
    pc = regloop::referenceStep(B, A, pc, lamp);
    benchmark::DoNotOptimize(pc);
  }
  benchmark::DoNotOptimize(B[kCellR + 2]);
  state.SetItemsProcessed(state.iterations());
  if (pc > 11 || lamp) state.SkipWithError("the loop left its instructions or overflowed");
}
BENCHMARK(BM_ReferenceSwitchLoop);

}  // namespace
