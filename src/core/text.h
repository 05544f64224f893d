#pragma once
// printf-style formatting into a std::string (messages keep the machine's own layouts).
#include <string>
#include <string_view>
#include <vector>

std::string format(const char* fmt, ...) __attribute__((format(printf, 1, 2)));

// The words of a text between blanks (space, tab, line feed, vertical tab,
// form feed, carriage return), as a stream's >> reads them.
std::vector<std::string> blankSeparatedWords(std::string_view text);
