#pragma once
// Numbers as programmers write them, read strictly: the whole text is one
// number or it is refused. The forms are the assembler's: decimal (leading
// zeros allowed, as listings print addresses), 0x41 or $41 hexadecimal, 41h
// hexadecimal (starting with a digit), 0b101 binary; no sign, no blanks.
// With a symbol table a name stands for its value as well.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

// The characters of a name: a letter or _ first, then letters, digits and _.
inline bool isNameStart(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_'; }
inline bool isNameChar(char c) { return isNameStart(c) || (c >= '0' && c <= '9'); }

// The value of a name; false when the table does not hold it.
using SymbolTable = std::function<bool(const std::string& name, int64_t& value)>;

// The number written as text, 0..max; false (value untouched) when the text
// is not one whole number of the forms above or its value passes max.
bool readNumberText(std::string_view text, int64_t max, int64_t& value);

// As readNumberText, or a name (a letter or _ first, then letters, digits and
// _; a leading dot for a local label) found in symbols when it is given.
bool readNumberOrName(std::string_view text, int64_t max, const SymbolTable* symbols, int64_t& value);
