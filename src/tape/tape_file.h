#pragma once
// The tape text file: opening, closing and the menu items that do it.
struct Machine;

// File menu "Open txt-file as Tape": asks for a file and opens it.
void openTape(Machine& m);
// File menu "Close txt-file as Tape"; also used by reset and close.
void closeTape(Machine& m);
