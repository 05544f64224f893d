#pragma once
// The one reading of the text typed into the number dialog, shared by every
// shell and the headless runner.
#include <string_view>

// Leading blanks and tabs are skipped; then the digits up to the first other
// character are the value. No digit there, or a value above 4294967295, reads
// as unreadable: 0.
unsigned readNumberField(std::string_view text);
