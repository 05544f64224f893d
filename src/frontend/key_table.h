#pragma once
// The rows of the shells' key table (key_table.cpp) for the keys that no rule
// covers; the key token parser reads their token names from it too.
#include <cstddef>

struct KeyRow {
  int vk;
  int keysym;           // X keysym, as FLTK reports it
  const char* domCode;  // the browser's KeyboardEvent.code
  const char* token;    // the key's name in key tokens (nullptr: none)
};

extern const KeyRow kKeyRows[];
extern const size_t kKeyRowCount;
