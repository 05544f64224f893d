#pragma once
// Work mode of the front panel: the keys of a stopped machine. Each function
// handles its own group of keys and returns false for a key it does not own.
struct Machine;

// Every work-mode key of a stopped machine after the mode, stop and reset keys.
void workKey(Machine& m, int vk, bool shift, bool ctrl);

// Number keys (number_keys.cpp): digits, point, E, the exponent and NEG X.
bool numberKey(Machine& m, int vk, bool plain);
// Shift with an operator key: ADD/SUB/MUL/DIV X,Y, PI and the functions.
bool shiftOperator(Machine& m, int vk);
// Up, Down and the apostrophe: MOV X,Y, MOV Y,X and SWA X,Y.
bool transferKey(Machine& m, int vk);

// Starting and label jumps (label_jumps.cpp): S starts at PC, T and F arm a
// jump to a label given by the next keys (F stops at the label).
bool startKey(Machine& m, int vk);
// JMM to the label B2 A2, then run (or, after F, stop at the label).
void jumpAndStart(Machine& m, int B2, int A2);
// Armed digits in pairs: B2 then A2 of the label.
void labelDigit(Machine& m, int d);

// The tape keys (tape_keys.cpp): L loads, Z saves, Left rewinds, Right winds on.
bool tapeKey(Machine& m, int vk);
// The key K: the checksum of the program at BP shown on line 2 (twelve
// dashes for a bad tetrad), PC set to its END.
void checksumKey(Machine& m);

// Direct codes with Ctrl (direct_codes.cpp): digit pairs B1 A1 (B2 A2) are
// executed as an instruction once complete.
void directCodeDigit(Machine& m, int d);
// Ctrl with an operator key presets MOV/SWA/arithmetic X,C: only the register remains.
bool presetRegisterCode(Machine& m, int vk);
