#pragma once
// The 15IE screen as UTF-8 text and back: the first set is ASCII, the
// alternate set is KOI-7 N1, whose codes 96..126 are the Cyrillic capitals.
#include <string>
#include <vector>

struct Machine;

// Visible row 0..23 of the screen as UTF-8 (first set as ASCII, the
// alternate set's 96..126 as Cyrillic capitals), trailing blanks removed.
std::string terminalRowUtf8(const Machine& m, int row);
// The terminal codes of UTF-8 text as the runner prints it: ASCII as it
// stands, Cyrillic letters as the KOI-7 N1 codes 96..126; other characters
// are left out.
std::vector<int> terminalCodesOfText(const std::string& text);
