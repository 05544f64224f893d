// The register loop run as the window runs a program: in batches of runBatch
// (16384 instructions at most, ended early by a pass that is not plain).
// Instructions per second, without debugging stops and with some set.
#include <benchmark/benchmark.h>

#include <memory>

#include "frontend/front_end.h"
#include "monitor/debug_stops.h"
#include "monitor/history.h"
#include "register_loop_program.h"

namespace {

void runBatches(benchmark::State& state, Machine& m) {
  uint64_t done = 0;
  for (auto _ : state) done += runBatch(m, 16384);
  state.SetItemsProcessed(static_cast<int64_t>(done));
  if (m.machineRunning != 1 || m.PC > 11) state.SkipWithError("the loop stopped or left its instructions");
}

std::unique_ptr<Machine> batchMachine(ScriptedHost& host) {
  auto m = std::make_unique<Machine>();
  m->host = &host;
  startUp(*m);
  regloop::load(*m);
  return m;
}

void BM_RegisterLoopBatch(benchmark::State& state) {
  ScriptedHost host;
  auto m = batchMachine(host);
  runBatches(state, *m);
}
BENCHMARK(BM_RegisterLoopBatch);

// The loop with the given stops armed.
void runWithStops(benchmark::State& state, void (*set)(DebugStops&)) {
  ScriptedHost host;
  auto m = batchMachine(host);
  DebugStops stops;
  set(stops);
  armDebugStops(*m, stops);
  runBatches(state, *m);
}

// With breakpoints set outside the loop: each instruction's address is looked
// up in the table.
void BM_RegisterLoopBatchBreakpoints(benchmark::State& state) {
  runWithStops(state, [](DebugStops& stops) {
    for (int a : {12, 100, 5000}) setBreakpoint(stops, a);
  });
}
BENCHMARK(BM_RegisterLoopBatchBreakpoints);

// With a watch on two cells that the loop does not change: compared after
// every instruction.
void BM_RegisterLoopBatchWatch(benchmark::State& state) {
  runWithStops(state, [](DebugStops& stops) { stops.watches.push_back(Watch{200, 201, 0, "00200-00201", {}}); });
}
BENCHMARK(BM_RegisterLoopBatchWatch);

// With the monitor's history on: every address goes into its ring.
void BM_RegisterLoopBatchHistory(benchmark::State& state) {
  ScriptedHost host;
  auto m = batchMachine(host);
  History history;
  history.start(*m);
  runBatches(state, *m);
}
BENCHMARK(BM_RegisterLoopBatchHistory);

}  // namespace
