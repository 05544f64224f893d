#pragma once
// What the fuzz targets share: one started machine per process on a scripted
// host, brought back to its start state before every input by the emulator's
// own Esc reset, in a temporary current directory of the process for the
// files the targets write (tape, printer, listings, WAV files), removed at the
// end. A fresh machine per input would cost a zero-filled 1.3 MB and its page
// faults, many times the work of most inputs.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

#include "channel_temp_dir.h"
#include "core/machine.h"
#include "frontend/front_end.h"

class FuzzSession {
  ScopedTempDir dir_;
  std::unique_ptr<Machine> machine_ = std::make_unique<Machine>();

 public:
  // The process's session, made at the first call.
  static FuzzSession& get();

  // The machine at its start state (resetToStart), the host's queues empty
  // and the session's directory emptied of the last input's files.
  Machine& fresh();

  // Writes the bytes as a file of the session's directory; its full path.
  std::string writeFile(const std::string& name, const uint8_t* data, size_t size);
  // Writes the bytes to tape.txt and opens it as the tape.
  void openTapeWith(const uint8_t* data, size_t size);

  ScriptedHost host;
  Machine& m = *machine_;

 private:
  FuzzSession();
};

// A short tape: one program record and one LOADR block.
std::string shortTapeText();

// The emulator's Esc reset (memory, pages, registers, devices and files), and
// then what that reset keeps on purpose (the session's settings) or leaves as
// the last run had it (scratch without effect) put back to the values of the
// started machine `started`.
void resetToStart(Machine& m, const Machine& started);
