#pragma once
// The terminal keyboard of the Display view.
#include <vector>

struct Machine;

struct KeyStroke {
  int vk;
  bool shift = false;
  bool ctrl = false;
};

// The code a PC key gives on the terminal keyboard before the character set
// and the control lock act (-1: the key gives none). `shifted` is the
// terminal's shift lock; arrows give cursor codes outside set-up mode.
int translateKey(int vk, bool shifted, bool setupMode);
// The code after the character set (letters become small in exactly one of
// the alternate set and shift lock) and the control lock.
int keyboardCode(int code, bool altCharset, bool shiftToggle, bool controlLock);
// The common end of every key that gives a terminal code: to the key buffer
// while the machine runs on line, and to the screen with local echo.
void deliverKey(Machine& m, int code);

// The key strokes that make the terminal keyboard produce `code` in its current
// state (used by the runner's type: tokens). Empty when no key produces it.
// Only bare keys: a held Shift or Ctrl would toggle the terminal's shift lock
// or character set when released.
std::vector<KeyStroke> keysForCode(const Machine& m, int code);
