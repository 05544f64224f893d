#pragma once
// The terminal keyboard of the Display view.
#include <vector>

struct Machine;

struct KeyStroke {
  int vk;
  bool shift = false;
  bool ctrl = false;
};

// The key strokes that make the terminal keyboard produce `code` in its current
// state (used by the runner's type: tokens). Empty when no key produces it.
std::vector<KeyStroke> keysForCode(const Machine& m, int code);
