#pragma once
// Byte codes of the data files: a D3-28 byte with high tetrad h and low
// tetrad l is the decimal number 100 * h + l (0..1515), as on the tape. Text
// data files hold one such number per line, binary data files the bytes
// themselves. These are the pure pieces: reading numbers out of text,
// counting them, the format check, and the conversions between codes and bytes.
#include <cstddef>
#include <cstdint>

#include "devices/wav/byte_source.h"

constexpr int kMaxCode = 1515;

// Code of a byte: 100 * (b div 16) + (b mod 16).
inline int32_t codeOfByte(uint8_t b) { return 100 * (b >> 4) + (b & 15); }
// Data byte of a value: 16 * (v div 100) + (v mod 100), both truncating toward
// zero; only the low 8 bits are kept, which makes every value (codes with a
// last pair of digits above 15, negative WAV samples) a defined byte.
inline uint8_t byteOfCode(int32_t v) {
  const int64_t w = v;
  return static_cast<uint8_t>((16 * (w / 100) + w % 100) & 255);
}

// One number read as a C library decimal reader reads it: leading white
// space, sign, digits, fraction, exponent. `consumed` is 0 when no number
// could be read (the value is then 0).
struct TextNumber {
  double value = 0;
  size_t consumed = 0;
};
// `text` must end with a 0 byte.
TextNumber readTextNumber(const char* text);

// A real value truncated toward zero and held as a 64-bit integer; values
// beyond that range (and a value that is not a number) saturate, so every
// range check on the result is well defined.
int64_t truncateValue(double v);
// Shown in messages with %d: the truncated value, limited to the int range.
int shownValue(int64_t v);

// How many whole numbers can be read one after the other, as repeated "%d"
// reads do: white space skipped, an optional sign, at least one digit. Counting
// stops at the first place where no number starts. One pass over the source.
uint64_t countIntegers(ByteSource& src);

// Format check of a text data file on its first characters (at most 255 of
// them, `text` ending with a 0 byte): one error each for a first number out of
// 0..1515, a second number out of range, no line feed after the second
// number, and no line feed between the end of the first and the end of the second.
unsigned formatErrors(const char* text);
