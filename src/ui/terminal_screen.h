#pragma once
// The 15IE terminal screen and its control codes.
#include <string>
#include <vector>

struct Machine;

// Terminal reset (F9, start-up, machine reset): empty screen, cursor home,
// alternate set, switches from the state register.
void resetTerminal(Machine& m);
// Puts one code on the screen: stores it in termChar and interprets it
// (control codes act, ESC sequences, printable codes are shown). Codes above
// 127 lose their top bit.
void putTerminalChar(Machine& m, int code);
// The same in transparent mode: every code below 128 is shown, none obeyed.
void putTransparentChar(Machine& m, int code);
// F7: transparent mode on (control codes stored earlier get their blink
// letters) or off.
void setTransparent(Machine& m, bool on);

// Transmission of the screen back to the machine through the key buffer.
// RS starts a page, ACK a line; DC3 holds and DC1 resumes.
void startPageTransmission(Machine& m);
void startLineTransmission(Machine& m);
void holdTransmission(Machine& m);
void resumeTransmission(Machine& m);
// One step of sending the screen back through the key buffer.
void transmitStep(Machine& m);
// Ends a transmission (mode, hold, position and counters back to 0).
void stopTransmission(Machine& m);

// Font glyph of a printable code 32..127 in the first or the alternate set.
int terminalGlyph(int code, bool alternate);

// Visible row 0..23 of the screen as UTF-8 (first set as ASCII, the
// alternate set's 96..126 as Cyrillic capitals), trailing blanks removed.
std::string terminalRowUtf8(const Machine& m, int row);
// The terminal codes of UTF-8 text as the runner prints it: ASCII as it
// stands, Cyrillic letters as the KOI-7 N1 codes 96..126; other characters
// are left out.
std::vector<int> terminalCodesOfText(const std::string& text);
// True while a program waits for a terminal key and the key buffer is empty.
bool waitingForTerminalKey(const Machine& m);
