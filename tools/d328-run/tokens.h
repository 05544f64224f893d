#pragma once
// Tokens of the headless runner: keys, menu items and typed text.
#include <optional>
#include <string>

struct KeyToken {
  int vk = 0;
  bool shift = false;
  bool ctrl = false;
};

// A key token ("5", "Enter", "Shift+=", "Ctrl+Shift+X"); nothing when unknown.
std::optional<KeyToken> parseKeyToken(const std::string& token);
