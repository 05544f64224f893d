#pragma once
// The KOI-7 codes of source text, for TEXT and character constants: ASCII
// 32..95 as they stand, Cyrillic letters (written in UTF-8; small ones count
// as capitals) as the codes 96..126 the terminal shows them by.
#include <string>

// The code of one character (one UTF-8 sequence), -1 when it has none: the
// codes 96..126 are the Cyrillic capitals, so lower-case Latin has none.
int koi7Code(const std::string& ch);
