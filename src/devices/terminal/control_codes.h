#pragma once
// The 15IE's control codes (7-bit ASCII names). What each one does on the
// screen depends on the ESC mode (terminal_screen.cpp); the keyboard sends
// some of them from its function and cursor keys.
namespace ctl {

//            code   on the 15IE
constexpr int SOH = 1;    // F4
constexpr int ACK = 6;    // send the cursor's line (ESC sequences off)
constexpr int BS = 8;     // cursor left (ESC on) / home (off)
constexpr int HT = 9;     // next tab stop (ESC on)
constexpr int LF = 10;    // next line; Enter
constexpr int VT = 11;    // next line (ESC on) / clear to end of line (off)
constexpr int FF = 12;    // next line (ESC on) / clear screen (off); F12
constexpr int CR = 13;    // carriage return; Backspace
constexpr int SO = 14;    // alternate character set (Cyrillic)
constexpr int SI = 15;    // first character set (Latin)
constexpr int DLE = 16;   // F3
constexpr int DC1 = 17;   // resume a transmission
constexpr int DC2 = 18;   // roll up
constexpr int DC3 = 19;   // hold a transmission / insert a cell
constexpr int DC4 = 20;   // delete a cell
constexpr int NAK = 21;   // new line
constexpr int SYN = 22;   // roll down
constexpr int ETB = 23;   // ESC sequences on
constexpr int CAN = 24;   // Tab
constexpr int EM = 25;    // cursor right; Right
constexpr int SUB = 26;   // cursor left; Left
constexpr int ESC = 27;   // starts an ESC sequence; F2
constexpr int FS = 28;    // cursor up; Up
constexpr int GS = 29;    // cursor down; Down
constexpr int RS = 30;    // send the page (ESC sequences off)
constexpr int US = 31;    // clear to end of screen
constexpr int DEL = 127;  // Delete

}  // namespace ctl
