#pragma once
// Pieces shared by the channel instructions: register cells they read, the
// channel buffer through BD, the state byte and the keyboard transfer.
struct Machine;

namespace channel {

constexpr int kTerminal = 241;   // terminal keyboard and screen
constexpr int kStateByte = 242;  // the state register's byte
constexpr int kReadyDevice = 243;
constexpr int kAllOnes = 247;
constexpr int kPrinterData = 224;
constexpr int kPrinterControl = 208;

// Byte of a cell (16 * high + low tetrad); the address wraps at 32768.
int cellByte(const Machine& m, int a);
// Stores a byte into a cell (no mirroring).
void storeCellByte(Machine& m, int a, int v);
// Byte register Sn (cell 32528 + n).
int regS(const Machine& m, int n);
// Stores Sn and mirrors it.
void setRegS(Machine& m, int n, int v);
// Rn read as a 16-bit raw value, and its magnitude (the 15 bits below the sign).
int rawR(const Machine& m, int n);
int magnitudeR(const Machine& m, int n);

// First cell of the channel buffer: (magnitude of R10 + BD) mod 32768; a wrap
// lights the overflow lamp.
int bufferAddress(Machine& m);
// Mirrors n cells from buf, in two pieces when the block wraps past 32767.
void mirrorBlock(Machine& m, int buf, int n);
// Fills n cells from buf with one byte (wrapping at 32768) and mirrors them.
void fillBlock(Machine& m, int buf, int n, int v);
// 255 minus the exclusive or of the n bytes from buf.
int blockChecksum(const Machine& m, int buf, int n);

// The state byte: high tetrad stateTetradB, low tetrad 4 + 8 * keyReady.
int stateByte(const Machine& m);
// Device code of the instruction's second byte.
int instructionDevice(const Machine& m);

// Ends any timed or keyboard transfer.
void endTransfer(Machine& m);
// Starts a wait for a terminal key without a time limit (when none runs).
void startKeyboardWait(Machine& m);
// One pass of a keyboard transfer of `total` keys into buf (a key past the
// n data keys is the received check byte). Starts the transfer when none is
// active; takes the waiting key, if any. True when the last key has come.
bool keyboardTransferStep(Machine& m, int buf, int n, int total, int& checkByte);

}  // namespace channel
