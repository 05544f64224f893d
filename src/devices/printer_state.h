#pragma once
// The printer file and its output switch.
struct PrinterState {
  int printerOn = 0;
  int printerFileOpen = 0;
  int printerBytes = 0;
  int printerActive = 0;
  int printerEndArmed = 0;
};
