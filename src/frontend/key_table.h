#pragma once
// The rows of the shells' key table (key_table.cpp) for the keys that no rule
// covers; the key token parser reads their token names from it too.
#include <cstddef>

// What the machine's key map does with a key: nothing (the page leaves it to
// the browser), the key alone (with Shift or not), or the key with Ctrl held
// as well (direct codes and their presets, and Ctrl itself).
enum class KeyUse { None, Plain, WithCtrl };

struct KeyRow {
  int vk;
  int keysym;           // X keysym, as FLTK reports it
  const char* domCode;  // the browser's KeyboardEvent.code
  const char* token;    // the key's name in key tokens (nullptr: none)
  KeyUse use;           // in the machine's key map (docs/keys.md)
};

extern const KeyRow kKeyRows[];
extern const size_t kKeyRowCount;
