#pragma once
// The text of the tape: codes, their lines, the number reader and the
// instruction-start flag.
//
// A tape file is text, one code per line (code = 100 * high + low tetrad):
//
//          <- record header: two lines of seven blanks
//          <-
//   605    <- first byte of the program (B1 A1 = 6 5)
//   1203
//   ...
//   512    <- END (5 12) at an instruction start closes the program record
//          <- record trailer: two lines of seven blanks
//   _______________   <- a LOADR block: 256 codes between two lines of
//   ...                  15 underscores
//   _______________
#include <string>

// One byte (high tetrad B, low tetrad A) is written as its code 100 * B + A.
constexpr int kEndCode = 512;
// Header and trailer of a program record: two lines of seven blanks.
inline constexpr char kRecordFrame[] = "       \n       \n";
// Opening and closing line of a LOADR block: 15 underscores.
inline constexpr char kBlockLine[] = "_______________\n";
// Windows on the text: a search for an underscore or a line feed looks at
// most this far, a number is parsed within at most this many bytes.
constexpr int kSearchWindow = 32;
constexpr int kNumberWindow = 128;

// "  %d \n": the line of one code.
std::string codeLine(int code);

// A decimal number as the standard text-to-real reader takes it: leading
// white space, a sign, digits, a fraction, an exponent. length counts every
// character taken, the white space included; 0 when no number stands there
// (then value is 0).
struct ParsedNumber {
  double value = 0.0;
  int length = 0;
};
ParsedNumber parseNumber(const char* text, int len);

// A number cut toward zero; numbers outside the int range (and infinities)
// give INT_MIN, which no code check accepts.
int truncToCode(double v);
// 0..1515 with the last two digits not above 15.
inline bool validCode(int code) { return code >= 0 && code <= 1515 && code % 100 <= 15; }

// The instruction-start flag: tells whether a code is the second byte of a
// two-byte instruction, and finds the END that closes a program.
class InstructionStart {
 public:
  // Takes the next code; true when it is an END at an instruction start.
  bool isEnd(int code);

 private:
  bool secondDue_ = false;
};
