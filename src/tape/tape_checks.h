#pragma once
// Routines every tape instruction shares: the name check, the record-start
// check, the LOADR block skipper and the tape motion display.
#include <cstdint>

struct Machine;

// True when the tape path ends in "txt" or "TXT" (case as written).
bool checkTxtName(const Machine& m);

// Error count for the text at file offset p: 0 when it begins with two codes
// (0..1515) on two lines. FileSize must be current.
int checkRecordStart(Machine& m, int64_t p);

// Skips the LOADR blocks that stand at dwC (one or more in a row). Returns 1
// with dwC after the last of them; 0 when there was no block (dwC and the lamp
// unchanged) or when a block is damaged or cut short (then mostly with the tape
// lamp lit and dwC back where it last stood safely). FileSize must be current.
int skipBlocks(Machine& m);

// The tape moving on the panel for 100 ms, then the given pause. Only in the
// Machine view; elsewhere it does nothing.
void showTapeMotion(Machine& m, unsigned pauseMs);
