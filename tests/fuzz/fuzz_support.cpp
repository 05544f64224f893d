// The fuzz targets' one machine per process and its reset between inputs.
#include "fuzz_support.h"

#include <filesystem>
#include <fstream>

#include "frontend/front_end.h"
#include "frontend/start_up.h"


std::string shortTapeText() {
  std::string s = "       \n       \n  605 \n  512 \n       \n       \n_______________\n";
  for (int i = 0; i < 256; ++i) s += "  " + std::to_string(i % 16) + " \n";
  return s + "_______________\n";
}

void resetToStart(Machine& m, const Machine& started) {
  resetEmulator(m);
  // Times are put back as old as they were at start-up, on this machine's clock.
  const uint32_t clock = m.display.clockBase;
  auto sameAge = [&](uint32_t tick) { return clock + (tick - started.display.clockBase); };
  // Settings that a reset keeps on purpose (the session's, as in the window).
  m.quiet.dwN_delay = started.quiet.dwN_delay;
  m.printSmall = started.printSmall;
  m.printSmallMode = started.printSmallMode;
  m.stateTetradB = started.stateTetradB;
  m.instructionsExecuted = started.instructionsExecuted;  // counted since start-up
  // What the reset leaves as the last instruction had it, without effect on
  // the next one: its tetrads and decimal scratch, the pages of the last
  // mirrored write, the last transfer's times, the closed tape's figures.
  m.B1 = started.B1, m.A1 = started.A1, m.B2 = started.B2, m.A2 = started.A2;
  m.twoByte = started.twoByte;
  m.c_P = started.c_P, m.c_PP = started.c_PP;
  m.registerValue = started.registerValue;
  m.invalidNumber = started.invalidNumber, m.notANumber = started.notANumber;
  m.rememberedExpSign = started.rememberedExpSign;
  m.xBadDigit = started.xBadDigit, m.yBadDigit = started.yBadDigit;
  m.transferStart = sameAge(started.transferStart), m.transferLimit = started.transferLimit;
  m.tape.FileSize = started.tape.FileSize, m.tape.checksum = started.tape.checksum;
  m.tape.path = started.tape.path;
  // The display, panel, terminal and instruction scratch: the reset puts back
  // what the machine reads; the rest is copied as start-up left it.
  m.display = started.display;
  for (uint32_t* t : {&m.display.clockBase, &m.display.fpsTimer, &m.display.blinkTimer, &m.display.lastFrameTick})
    *t = sameAge(*t);
  m.panel = started.panel;
  m.terminal = started.terminal;
  m.ins = started.ins;
}

FuzzSession& FuzzSession::get() {
  static FuzzSession session;
  return session;
}

FuzzSession::FuzzSession() {
  host.keepRecords = false;
  m.host = &host;
  startUp(m);
}

Machine& FuzzSession::fresh() {
  static const std::unique_ptr<Machine> started = [] {
    auto s = std::make_unique<Machine>();
    ScriptedHost quiet;
    s->host = &quiet;
    startUp(*s);
    s->host = nullptr;
    return s;
  }();
  host.answers.clear();
  host.files.clear();
  host.numbers.clear();
  host.defaultAnswer = Answer::Yes;
  host.saveTakesProposedName = false;
  host.shift = host.ctrl = host.capsLock = false;
  resetToStart(m, *started);
  // The last input's files go (printer files would pile up under new names).
  std::error_code ec;
  for (const auto& entry : std::filesystem::directory_iterator(dir_.path(), ec))
    std::filesystem::remove_all(entry.path(), ec);
  return m;
}

std::string FuzzSession::writeFile(const std::string& name, const uint8_t* data, size_t size) {
  const std::string path = (dir_.path() / name).string();
  std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  return path;
}

void FuzzSession::openTapeWith(const uint8_t* data, size_t size) {
  host.files.push_back(writeFile("tape.txt", data, size));
  openTape(m);
}
