#pragma once
// A machine with the WAV device on, working in a temporary directory of its
// own (the device writes its scratch file and WAV files into the current
// directory), for the fuzz targets of the device's source files.
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "core/machine.h"
#include "devices/wav/wav_device.h"
#include "frontend/front_end.h"
#include "frontend/options.h"
#include "instructions/run_loop.h"

class WavFuzzBench {
 public:
  ScriptedHost host;
  std::unique_ptr<Machine> m = std::make_unique<Machine>();

  WavFuzzBench() {
    old_ = std::filesystem::current_path();
    std::string tmpl = (std::filesystem::temp_directory_path() / "d328-wavfuzz-XXXXXX").string();
    if (mkdtemp(tmpl.data())) dir_ = tmpl;
    std::filesystem::current_path(dir_);
    m->host = &host;
    startUp(*m);
    m->wavDeviceOn = 1;
    host.saveTakesProposedName = true;
    host.defaultAnswer = Answer::Yes;
  }
  ~WavFuzzBench() {
    releaseWavDevice(*m);
    std::error_code ec;
    std::filesystem::current_path(old_, ec);
    std::filesystem::remove_all(dir_, ec);
  }
  // Writes the bytes as a file and presses the option key that opens it.
  void open(int key, const std::string& name, const uint8_t* data, size_t size) {
    {
      std::ofstream out(dir_ / name, std::ios::binary);
      out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    host.files.push_back((dir_ / name).string());
    optionKey(*m, key);
  }
  // One OUTO or INPO on a device code with the byte in the channel cell (1024).
  void channel(int A1, int code, int value) {
    Machine& x = *m;
    x.memB[1024] = (value >> 4) & 15, x.memA[1024] = value & 15;
    x.memB[200] = 14, x.memA[200] = A1, x.memB[201] = code >> 4, x.memA[201] = code & 15;
    x.PC = 200;
    x.programMode = x.machineRunning = 1;
    executeOneInstruction(x);
  }

 private:
  std::filesystem::path old_, dir_;
};
