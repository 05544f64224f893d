#pragma once
// A watcher of the executed instructions (the instruction trace of the
// headless runner). The run loop checks one pointer per instruction; with no
// observer attached it costs nothing else.
struct Machine;

class InstructionObserver {
 public:
  virtual ~InstructionObserver() = default;
  // Called just before the instruction at PC is executed, then once it and
  // everything the machine does between instructions has been done.
  virtual void beforeInstruction(const Machine& m) = 0;
  virtual void afterInstruction(const Machine& m) = 0;
};
