#pragma once
// The 15IE terminal screen: the codes the machine sends are interpreted here,
// control codes act on the cursor and the modes, printable codes are stored in
// the screen cells with their character set (see terminal_state.h).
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

// Font glyph of a printable code 32..127 in the first or the alternate set.
int terminalGlyph(int code, bool alternate);
