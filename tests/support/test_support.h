#pragma once
// A fresh machine on a scripted host, started as the program starts.
#include <memory>

#include "core/machine.h"
#include "frontend/front_end.h"

struct TestMachine {
  ScriptedHost host;
  std::unique_ptr<Machine> machine = std::make_unique<Machine>();
  Machine& m = *machine;

  explicit TestMachine(bool start = true) {
    m.host = &host;
    if (start) startUp(m);
  }
};
