// Idle passes per second of the run loop on a program that loops forever
// (MARK instructions and a jump back), without window or sleeping.
#include <benchmark/benchmark.h>

#include <memory>

#include "core/machine.h"
#include "frontend/front_end.h"

static void BM_RunLoopMarks(benchmark::State& state) {
  ScriptedHost host;
  auto m = std::make_unique<Machine>();
  m->host = &host;
  startUp(*m);
  for (int a = 0; a < 32000; a += 2) {
    m->memB[a] = 4;
    m->memA[a] = 8;
    m->memB[a + 1] = m->memA[a + 1] = 0;
  }
  m->programMode = 1;
  m->machineRunning = 1;
  for (auto _ : state) {
    if (m->PC >= 31998) m->PC = 0;
    idlePass(*m);
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_RunLoopMarks);
