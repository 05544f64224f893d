#pragma once
// The instruction trace: one line per executed instruction with its address,
// characters, codes and mnemonic as the listing prints them, X after the
// instruction, and the registers the instruction changed (Y, R0..R14, T0..T15,
// BP, BD). Text is UTF-8, lines end with a line feed.
#include <cstdio>
#include <optional>
#include <string>

#include "core/observer.h"
#include "disasm/label_table.h"

// The registers a trace line compares: the tetrads of Y, of R0..R14 (cells
// 32512..32541, SP is R13), of T0..T15 and of BP and BD.
struct TraceRegisters {
  int y[16] = {};
  int r[15][4] = {};
  int t[16][4] = {};
  int bp[4] = {}, bd[4] = {};
};
TraceRegisters traceRegisters(const Machine& m);

// The line for the instruction whose address and tetrads are given, with the
// machine as it stands after it and the registers as they stood before it.
std::string traceLine(int address, int B1, int A1, int B2, int A2, const Machine& after,
                      const TraceRegisters& before);

class InstructionTrace : public InstructionObserver {
 public:
  // Writes to out (not owned); with from, tracing starts when PC first
  // reaches that address.
  InstructionTrace(std::FILE* out, std::optional<int> from);
  void beforeInstruction(const Machine& m) override;
  void afterInstruction(const Machine& m) override;
  // A write to the trace file failed; nothing more is written.
  bool failed() const { return failed_; }
  // With labels, each line ends with the label its address belongs to ("  <loop+2>").
  void setLabels(const LabelTable* labels) { labels_ = labels; }

 private:
  std::FILE* out_;
  std::optional<int> from_;
  bool active_;
  bool failed_ = false;
  const LabelTable* labels_ = nullptr;
  int address_ = 0, B1_ = 0, A1_ = 0, B2_ = 0, A2_ = 0;
  TraceRegisters before_;
};
