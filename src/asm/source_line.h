#pragma once
// The text of an assembler source, line by line: a line is an optional label
// ("loop:"), a statement and an optional comment after ';'. Also the reading
// of numbers and names that the statements are made of.
#include <string>
#include <vector>

// A position and a message, shown as file:line:column: message.
struct AsmError {
  int line = 0;
  int column = 0;
  std::string message;
};

// A piece of the source with its column (1-based, in characters).
struct Token {
  std::string text;
  int column = 0;
};

struct SourceLine {
  int number = 0;  // 1-based
  Token label;     // empty when the line defines none
  Token body;      // the statement, comment and outer blanks removed; may be empty
};

// Lines longer than this are refused rather than read.
constexpr int kMaxLineChars = 1000;

// Splits the source into lines; false with the error for text that is not a
// source (a NUL or other control byte, malformed UTF-8, an overlong line,
// an unterminated string).
bool splitSource(const std::string& source, std::vector<SourceLine>& lines, AsmError& error);

// The token without blanks at either end (its column moved accordingly).
Token trimToken(const Token& t);

// Length of the UTF-8 sequence at s[i], 0 when it is malformed.
size_t utf8Length(const std::string& s, size_t i);

// The column of byte offset i of text that starts at column `start`.
int columnAt(const std::string& text, size_t i, int start);

inline bool isNameStart(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_'; }
inline bool isNameChar(char c) { return isNameStart(c) || (c >= '0' && c <= '9'); }
inline bool isBlank(char c) { return c == ' ' || c == '\t'; }

// A number written in decimal or with 0x in hexadecimal; false when the text
// is not one (or is above 1000000).
bool readNumber(const std::string& text, long& value);
// True for a text of exactly four decimal digits (the listing's "bbaa").
bool isFourDigits(const std::string& text);
std::string upper(std::string s);
