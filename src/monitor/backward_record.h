#pragma once
// Recording for stepping backwards. While on, the machine's state is kept as
// checkpoints (a saved state in memory) every kInterval instructions, when
// the monitor starts a run, and right after an instruction that reached
// outside the machine: the printer, the tape file, the WAV device, a box, a
// dialog or the clock (such effects cannot be taken back). Going back to an
// earlier instruction restores the last checkpoint at or before it and runs
// forward from there to it; no instruction that reached outside is run again,
// as a checkpoint follows each. Keys and menu items given between two
// instructions begin the recording again (they are not replayed). Off, it
// costs nothing; on, one comparison of a few fields per instruction.
#include <cstdint>
#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "core/host.h"
#include "core/machine.h"

class BackwardRecord {
 public:
  static constexpr uint64_t kInterval = uint64_t(1) << 22;
  // Checkpoints kept: the newest up to this many bytes of states (a state of
  // a loaded program takes a few kilobytes) and this many in all; without
  // effects they reach back well beyond 10 M instructions.
  static constexpr size_t kMaxBytes = size_t(64) << 20;
  static constexpr size_t kMaxCheckpoints = 16384;

  // The machine's state as bytes and back (the monitor's shell provides them).
  struct Snapshots {
    virtual ~Snapshots() = default;
    virtual std::string snapshot() = 0;
    virtual bool restore(const std::string& state) = 0;
  };

  explicit BackwardRecord(Snapshots& snapshots) : snapshots_(snapshots) {}
  ~BackwardRecord();

  void start(Machine& m);
  void stop();
  bool on() const { return machine_ != nullptr; }
  // The monitor starts a run at instruction count `at`: the machine as it
  // stands now (before the run starts it) is where going back to `at`
  // lands, and a checkpoint follows before the next instruction.
  void runStarts(uint64_t at);
  // The earliest instruction count that can be gone back to.
  std::optional<uint64_t> oldest() const;
  // Restores the last checkpoint at or before instruction count target;
  // gives its count (nothing when there is none, or it failed). Replays run
  // without the observer; resume() then goes on recording from there.
  // landed: the machine stands at target itself (as it stood before a run
  // began there), with nothing to replay.
  // Without mayLand, the state the instructions were run from (for replaying).
  std::optional<uint64_t> restoreAtOrBefore(uint64_t target, bool& landed, bool mayLand = true);
  void resume();
  // Instructions that reached outside the machine at counts from..to-1.
  size_t effectsBetween(uint64_t from, uint64_t to) const;
  // Forgets everything after instruction count at (the machine went back).
  void truncateAfter(uint64_t at);

  // The instruction about to run and the one just done (MonitorHooks): the
  // common case inline, a checkpoint or an effect apart.
  void beforeInstruction(const Machine& m) {
    if (m.instructionsExecuted >= nextCheckpoint_ || m.instructionsExecuted != expected_ ||
        m.inputEvents != inputs_) [[unlikely]]
      checkpointBefore(m);
    host_.counting = true;
  }
  void afterInstruction(const Machine& m) {
    host_.counting = false;
    expected_ = m.instructionsExecuted;
    if (!(outside(m) == last_)) [[unlikely]]
      effectDone(m);
  }
  // The counts of the checkpoints, oldest first.
  std::vector<uint64_t> checkpointCounts() const;

 private:
  // What may leave the machine during an instruction, seen before and after it.
  struct Outside {
    uint64_t hostCalls = 0, printer = 0, tape = 0, wav = 0;
    bool operator==(const Outside&) const = default;
  };
  // The host that counts the calls an instruction makes that reach the user
  // or the clock; everything goes on to the shell's own host.
  class CountingHost : public Host {
   public:
    Host* real = nullptr;
    uint64_t calls = 0;  // made while an instruction runs
    bool counting = false;
    Answer messageBox(const std::string& t, const std::string& c, Buttons b, Icon i) override {
      calls += counting;
      return real->messageBox(t, c, b, i);
    }
    std::optional<unsigned> askNumber(const NumberDialog& d) override { return calls += counting, real->askNumber(d); }
    std::optional<std::string> chooseFileToOpen(const std::string& f, const std::string& p) override {
      return calls += counting, real->chooseFileToOpen(f, p);
    }
    std::optional<std::string> chooseFileToSave(const std::string& f, const std::string& p,
                                                const std::string& n) override {
      return calls += counting, real->chooseFileToSave(f, p, n);
    }
    uint32_t tickCount() override { return calls += counting, real->tickCount(); }
    void sleepMs(unsigned ms) override { calls += counting, real->sleepMs(ms); }
    LocalTime localTime() override { return calls += counting, real->localTime(); }
    bool shiftHeld() override { return real->shiftHeld(); }
    bool ctrlHeld() override { return real->ctrlHeld(); }
    bool capsLockOn() override { return real->capsLockOn(); }
    void setTitle(const std::string& t) override { real->setTitle(t); }
    void checkMenuItem(int id, bool on) override { real->checkMenuItem(id, on); }
    void enableMenuItem(int id, bool on) override { real->enableMenuItem(id, on); }
    void drawAndPresent() override { real->drawAndPresent(); }
    void clearAndPresent() override { real->clearAndPresent(); }
    void pumpEvents() override { real->pumpEvents(); }
  };
  struct Checkpoint {
    uint64_t at = 0;
    std::string state;    // as the instruction at `at` begins
    std::string landing;  // as the machine stood before a run began at `at` (or empty)
  };
  std::string landing_;
  uint64_t landingAt_ = UINT64_MAX;

  Snapshots& snapshots_;
  Machine* machine_ = nullptr;
  CountingHost host_;
  std::deque<Checkpoint> checkpoints_;
  size_t bytes_ = 0;
  std::deque<uint64_t> effects_;
  uint64_t expected_ = 0, inputs_ = 0;
  Outside last_;  // after the last instruction
  uint64_t nextCheckpoint_ = 0;  // 0 when one is due before the next instruction
  bool begin_ = true;

  // Each field moves when the device is used: bytes printed or put on the
  // printer's line, the tape's position or size, the WAV device's buffer,
  // read position or command (files are opened and closed by menu items,
  // which begin the recording again).
  Outside outside(const Machine& m) const {
    const WavState& w = m.wav;
    return Outside{host_.calls, m.printer.printerBytes + (uint64_t(m.printer.printLine.size()) << 32),
                   uint64_t(m.tape.dwC) ^ (uint64_t(m.tape.FileSize) << 24),
                   (w.readPos + (uint64_t(w.bufferCount) << 32)) ^ (uint64_t(w.wavCommand) << 56)};
  }
  void checkpointBefore(const Machine& m);
  void effectDone(const Machine& m);
  void take(uint64_t at);
  void dropNewest();
};
