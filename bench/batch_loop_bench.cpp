// The register loop run as the window runs a program: in batches of runBatch
// (16384 instructions at most, ended early by a pass that is not plain).
// Instructions per second, without debugging stops and with some set.
#include <benchmark/benchmark.h>

#include <memory>

#include "frontend/front_end.h"
#include "instructions/stop_rule.h"
#include "monitor/backward_record.h"
#include "monitor/history.h"
#include "monitor/monitor_hooks.h"
#include "register_loop_program.h"

namespace {

void runBatches(benchmark::State& state, Machine& m) {
  uint64_t done = 0;
  for (auto _ : state) done += runBatch(m, 16384);
  state.SetItemsProcessed(static_cast<int64_t>(done));
  if (m.machineRunning != 1 || m.PC > 11) state.SkipWithError("the loop stopped or left its instructions");
}

// With mirroring, pages 1 and 3 show the same segment (every store is mirrored).
std::unique_ptr<Machine> batchMachine(ScriptedHost& host, bool mirroring = false) {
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

void BM_RegisterLoopBatch(benchmark::State& state) {
  ScriptedHost host;
  auto m = batchMachine(host);
  runBatches(state, *m);
}
BENCHMARK(BM_RegisterLoopBatch);

void BM_RegisterLoopBatchMirrored(benchmark::State& state) {
  ScriptedHost host;
  auto m = batchMachine(host, true);
  runBatches(state, *m);
}
BENCHMARK(BM_RegisterLoopBatchMirrored);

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

// With a watch on two cells that the loop does not change: the cells are
// marks that no store of the loop reaches.
void BM_RegisterLoopBatchWatch(benchmark::State& state) {
  runWithStops(state, [](DebugStops& stops) { stops.watches.push_back(Watch{200, 201, 0, "00200-00201", {}}); });
}
BENCHMARK(BM_RegisterLoopBatchWatch);

// The same with a thousand cells watched: it costs what the two-cell watch does.
void BM_RegisterLoopBatchWatch1000(benchmark::State& state) {
  runWithStops(state, [](DebugStops& stops) { stops.watches.push_back(Watch{1000, 1999, 0, "01000-01999", {}}); });
}
BENCHMARK(BM_RegisterLoopBatchWatch1000);

// The monitor's states in memory, as a shell gives them for stepping backwards.
struct BenchSnapshots : BackwardRecord::Snapshots {
  Machine& m;
  explicit BenchSnapshots(Machine& machine) : m(machine) {}
  std::string snapshot() override { return machineSnapshot(m); }
  bool restore(const std::string& state) override { return restoreSnapshot(m, state); }
};

// With the monitor's history on (every address into its ring), or its
// backward recording on (a checkpoint every 1 M instructions, a look at what
// may leave the machine around each instruction).
void runWithHooks(benchmark::State& state, bool history, bool record) {
  ScriptedHost host;
  auto m = batchMachine(host);
  History h;
  h.on = history;
  BenchSnapshots snapshots(*m);
  BackwardRecord r(snapshots);
  if (record) r.start(*m);
  MonitorHooks hooks(*m, h, r);
  hooks.update();
  runBatches(state, *m);
}

void BM_RegisterLoopBatchHistory(benchmark::State& state) { runWithHooks(state, true, false); }
BENCHMARK(BM_RegisterLoopBatchHistory);

void BM_RegisterLoopBatchRecording(benchmark::State& state) { runWithHooks(state, false, true); }
BENCHMARK(BM_RegisterLoopBatchRecording);

}  // namespace
