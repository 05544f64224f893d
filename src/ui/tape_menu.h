#pragma once
// The File menu's tape items.
struct Machine;

// File menu "Open txt-file as Tape": asks for a file and opens it.
void openTape(Machine& m);
// File menu "Close txt-file as Tape"; also used by reset and close.
void closeTape(Machine& m);
