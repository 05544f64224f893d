#pragma once
// What the fuzz targets share: a started machine on a scripted host whose
// files (tape, printer, listings) live in a temporary current directory that
// is removed afterwards, and the tape opened through the File menu.
#include <fstream>
#include <string>

#include "channel_temp_dir.h"
#include "core/machine.h"
#include "frontend/front_end.h"
#include "test_support.h"

struct FuzzMachine : TestMachine {
  ScopedTempDir dir;  // the current directory while the target runs

  // Writes the bytes to tape.txt and opens it as the tape.
  void openTapeWith(const uint8_t* data, size_t size) {
    const std::string path = (dir.path() / "tape.txt").string();
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(data), static_cast<long>(size));
    host.files.push_back(path);
    openTape(m);
  }
};
