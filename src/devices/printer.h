#pragma once
// The printer: time-stamped text files and the output switch keys.
struct Machine;

// Closes the printer file if open and switches the printer off.
void printerOff(Machine& m);
// Home and End keys of the printer output switch.
void printerHomeKey(Machine& m);
void printerEndKey(Machine& m);
