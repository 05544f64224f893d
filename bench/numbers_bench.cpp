// Instructions per second of the step on a program that keys in a number,
// computes with X and Y and loops through a JMM label search.
#include <benchmark/benchmark.h>

#include <memory>

#include "core/machine.h"
#include "frontend/front_end.h"
#include "instructions/run_loop.h"

namespace {

void put(Machine& m, int& a, int b, int lo) {
  m.memB[a] = b;
  m.memA[a] = lo;
  ++a;
}

// 0: JMM 01; 2..63: PI (the label search walks over them); 64: MARK 01;
// DIG 1, DIG 2, POINT, DIG 5, MOV X,Y, DIG 4, MUL X,Y, ADD X,Y, DIV X,Y, SIN,
// SUB #3,E, JMM 01; END.
void loadProgram(Machine& m) {
  int a = 0;
  put(m, a, 4, 7);
  put(m, a, 0, 1);
  while (a < 64) put(m, a, 6, 9);
  put(m, a, 4, 8);
  put(m, a, 0, 1);
  put(m, a, 7, 1);
  put(m, a, 7, 2);
  put(m, a, 7, 12);
  put(m, a, 7, 5);
  put(m, a, 6, 4);
  put(m, a, 7, 4);
  put(m, a, 6, 2);
  put(m, a, 6, 0);
  put(m, a, 6, 3);
  put(m, a, 8, 2);
  put(m, a, 4, 12);
  put(m, a, 4, 3);
  put(m, a, 4, 7);
  put(m, a, 0, 1);
  put(m, a, 5, 12);
}

void BM_NumbersProgram(benchmark::State& state) {
  ScriptedHost host;
  auto m = std::make_unique<Machine>();
  m->host = &host;
  startUp(*m);
  loadProgram(*m);
  m->PC = 0;
  m->programMode = 1;
  m->machineRunning = 1;
  for (auto _ : state) executeOneInstruction(*m);
  if (!m->machineRunning) state.SkipWithError("the program stopped");
  state.SetItemsProcessed(state.iterations());
}

}  // namespace

BENCHMARK(BM_NumbersProgram);
