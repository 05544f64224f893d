#pragma once
// The printer file and its output switch.
#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>

struct PrinterFileCloser {
  void operator()(std::FILE* f) const {
    if (f) std::fclose(f);
  }
};

struct PrinterState {
  int printerOn = 0;
  int printerFileOpen = 0;
  uint32_t printerBytes = 0;  // bytes written to the file since it was created
  int printerActive = 0;      // enables the printer interrupt
  int printerEndArmed = 0;    // End pressed once
  int printSoFlag = 1;        // SO seen last (SI clears it)
  // The line under construction: at most 252 characters (PRINT appends
  // formatted numbers, printByte appends characters; a line feed prints it).
  std::string printLine;
  std::unique_ptr<std::FILE, PrinterFileCloser> file;
  std::string fileName;  // name of the file last created
};
