#pragma once
// The tape text file: opening, closing and the menu items that do it, and the
// check made before the tape file is listed.
struct Machine;

// File menu "Open txt-file as Tape": asks for a file and opens it.
void openTape(Machine& m);
// File menu "Close txt-file as Tape"; also used by reset and close.
void closeTape(Machine& m);

// Checks the tape before it is listed. Results:
//   0  the tape is open and begins with a program record (dwC = 0);
//   1  no tape file is open;
//   2  the name does not end in txt/TXT: the tape file has been closed;
//   3  the file holds fewer than 4 bytes;
//   4  the tape begins with LOADR blocks: dwC stands after them;
//   5  the text at offset 0 is not two codes on two lines (dwC = 0).
// FileSize is current afterwards (for 0, 3, 4, 5).
int checkTapeFile(Machine& m);
