#pragma once
// The printer: time-stamped text files and the output switch keys.
#include <string>

#include "core/host.h"

struct Machine;

// Longest printLine; once full, a further character takes the last place.
constexpr int kPrintLineMax = 252;

// File name for the local time: H-M-S__D-Mo-Y.txt (".diz" for a listing).
std::string printerFileName(const LocalTime& t, bool listing);
// Creates a new printer file in the current directory (closing the one that is
// open), writes its first line of 14 blanks and empties printLine. A failure
// (no file, or its first line not written) is reported with the "Txt-file not
// created" box and leaves no file behind; returns whether it is open.
bool createPrinterFile(Machine& m);
// Writes bytes to the open printer file, flushes them and counts them in
// printerBytes. False when no file is open or the write or flush failed.
bool writePrinterFile(Machine& m, const std::string& bytes);
// Closes the printer file if open (printerFileOpen := 0); false when closing
// reported an error (the last bytes may not have reached the file).
bool closePrinterFile(Machine& m);
// A write to the printer file failed: the file is closed, printing is switched
// off and the "Txt-file not written" box says so.
void printerFileFailed(Machine& m);

// The Windows-1251 byte of the Cyrillic capital that the code c (96..127)
// stands for in KOI-7 N2 (127 gives the DEL byte 7F).
unsigned char cyrillicCapital(int c);

// One byte to the printer (tetrads h and l): collects characters in printLine
// and prints the line at a line feed. False while printing is off, no file is
// open or the size limit has just closed the file.
bool printByte(Machine& m, int h, int l);

// Closes the printer file if open and switches the printer off.
void printerOff(Machine& m);
// Home and End keys of the printer output switch.
void printerHomeKey(Machine& m);
void printerEndKey(Machine& m);
