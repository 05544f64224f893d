#pragma once
// The session's machine with the WAV device on, for the fuzz targets of the
// device's source files (the device writes its scratch file and WAV files into
// the session's current directory).
#include <string>

#include "core/machine.h"
#include "core/memory.h"
#include "core/system_area.h"
#include "devices/wav/wav_device.h"
#include "frontend/front_end.h"
#include "frontend/options.h"
#include "fuzz_support.h"
#include "instructions/run_loop.h"

class WavFuzzBench {
 public:
  FuzzSession& session = FuzzSession::get();
  Machine* m = &session.fresh();

  WavFuzzBench() {
    m->wavDeviceOn = 1;
    // R10 = 0: the channel cell is BD itself (1024 after the reset).
    writeAddressWord(*m, kCellR + 2 * 10, 0, 0);
    session.host.saveTakesProposedName = true;
    session.host.defaultAnswer = Answer::Yes;
  }
  ~WavFuzzBench() { releaseWavDevice(*m); }
  // Writes the bytes as a file and presses the option key that opens it.
  void open(int key, const std::string& name, const uint8_t* data, size_t size) {
    session.host.files.push_back(session.writeFile(name, data, size));
    optionKey(*m, key);
  }
  // One OUTO or INPO on a device code with the byte in the channel cell (1024).
  void channel(int A1, int code, int value) {
    Machine& x = *m;
    x.memB[1024] = (value >> 4) & 15, x.memA[1024] = value & 15;
    x.memB[200] = 14, x.memA[200] = A1, x.memB[201] = code >> 4, x.memA[201] = code & 15;
    mirrored(x, 1024, 1);  // written from outside: named, as every writer does
    mirrored(x, 200, 2);
    x.PC = 200;
    x.programMode = x.machineRunning = 1;
    executeOneInstruction(x);
  }
};
