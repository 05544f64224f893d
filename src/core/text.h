#pragma once
// printf-style formatting into a std::string (messages keep the machine's own layouts).
#include <string>

std::string format(const char* fmt, ...) __attribute__((format(printf, 1, 2)));
