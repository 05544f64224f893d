#pragma once
// The 15IE terminal's own keys, released in the Display view: F5 on line,
// F6 local echo, F7 transparent mode, F8 set-up mode (and there the arrows
// that choose and flip its switches), F9 terminal reset, Shift the shift lock,
// Ctrl the character set, Caps Lock the control lock, and F2, F3, F4, F12 and
// Tab, which send their code when released. The front end calls them in the
// order of its key-up handling; each draws what changed through the Host.
struct Machine;

// F9 (terminal reset, or in set-up mode the set-up switches back to 0) while
// the keyboard picture is away, and F5 (on line / off line) outside set-up
// mode. `setup`: set-up mode as it was when the key came up. True when the key
// was one of them.
bool terminalModeKeyUp(Machine& m, int vk, bool setup);
// A running transmission takes every key (after a short pause); true then.
bool transmissionTakesKey(Machine& m);
// Ctrl: the other character set (SO or SI to the machine).
void characterSetKeyUp(Machine& m);
// Shift: the shift lock flips.
void shiftLockKeyUp(Machine& m);
// F6 and F7 (true: done) outside set-up mode; F8 flips set-up mode and closes
// the keyboard picture (false: the key goes on to the next handlers).
bool lineModeKeyUp(Machine& m, int vk, bool setup);
// Outside set-up mode: F2, F3, F4, F12 and Tab send their code (true: done)
// while the keyboard picture is away; Caps Lock sets the control lock from
// the PC's Caps Lock (false: the key goes on).
bool releaseCodeKeyUp(Machine& m, int vk);
// In set-up mode with the keyboard picture away: Right and Left choose a
// switch, Down flips it.
void setupKeyUp(Machine& m, int vk);
