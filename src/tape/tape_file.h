#pragma once
// The tape text file: the check made before the tape file is listed.
struct Machine;

// Checks the tape before it is listed. Results:
//   0  the tape is open and begins with a program record (dwC = 0);
//   1  no tape file is open;
//   2  the name does not end in txt/TXT: the tape file has been closed;
//   3  the file holds fewer than 4 bytes;
//   4  the tape begins with LOADR blocks: dwC stands after them;
//   5  the text at offset 0 is not two codes on two lines (dwC = 0).
// FileSize is current afterwards (for 0, 3, 4, 5).
int checkTapeFile(Machine& m);
