#pragma once
// The text of an assembler source, line by line: a line is an optional label
// ("loop:"), a statement and an optional comment after ';'. Also the reading
// of numbers and names that the statements are made of.
#include <string>
#include <utility>
#include <vector>

#include "core/number_text.h"

// A position and a message, shown as file:line:column: error: message,
// followed by the source line and a caret under the column.
struct AsmError {
  AsmError() = default;
  AsmError(int line, int column, std::string message) : line(line), column(column), message(std::move(message)) {}
  int line = 0;
  int column = 0;
  std::string message;
  std::string file;  // the source file's name as given (empty: the only source)
  std::string text;  // the source line, when it can be shown (empty otherwise)
};

// A piece of the source with its column (1-based, in characters).
struct Token {
  std::string text;
  int column = 0;
};

struct SourceLine {
  int file = 0;      // index into the names of the files read
  int number = 0;    // 1-based
  std::string text;  // the line as written, without its line end
  Token label;       // empty when the line defines none
  Token body;        // the statement, comment and outer blanks removed; may be empty
};

// Lines longer than this are refused rather than read.
constexpr int kMaxLineChars = 1000;

// One line of a source split into label and statement; false with the error
// for a line that is not text (a NUL or other control byte, malformed UTF-8),
// is overlong, or leaves a string open. `notText` tells the first kind: the
// file is then no source at all.
bool splitLine(std::string text, int file, int number, SourceLine& line, AsmError& error, bool& notText);
// The source's lines, a UTF-8 byte-order mark at the start ignored; each line
// is ended by a line feed (a carriage return before it is dropped).
std::vector<std::string> sourceLines(const std::string& source);

// The token without blanks at either end (its column moved accordingly).
Token trimToken(const Token& t);

// Length of the UTF-8 sequence at s[i], 0 when it is malformed.
size_t utf8Length(const std::string& s, size_t i);

// The column of byte offset i of text that starts at column `start`.
int columnAt(const std::string& text, size_t i, int start);

// A label's first character: a name's, or the dot of a local label.
inline bool isLabelStart(char c) { return isNameStart(c) || c == '.'; }
inline bool isBlank(char c) { return c == ' ' || c == '\t'; }

// True for a text of exactly four decimal digits (the listing's "bbaa").
bool isFourDigits(const std::string& text);
std::string upper(std::string s);
