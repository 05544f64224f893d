#pragma once
// The 15IE terminal screen and its control codes.
struct Machine;

void resetTerminal(Machine& m);
// One step of sending the screen back through the key buffer.
void transmitStep(Machine& m);
// Ends a transmission (mode, hold, position and counters back to 0).
void stopTransmission(Machine& m);

#include <string>
// Visible row 0..23 of the screen as UTF-8 (first set as ASCII, the
// alternate set's 96..126 as Cyrillic capitals), trailing blanks removed.
std::string terminalRowUtf8(const Machine& m, int row);
// True while a program waits for a terminal key and the key buffer is empty.
bool waitingForTerminalKey(const Machine& m);
// Puts one code on the screen (control codes act; others are shown).
void putTerminalChar(Machine& m, int code);
