#pragma once
// The program record at the start of the tape file, read into a listing image.
struct Machine;
struct ListingImage;

// Checks the tape file and reads its codes from offset 0 up to the END at an
// instruction start (at most 32512 bytes). Shows the reason and returns false
// when the file cannot be listed; dwC is 0 after a successful read.
bool readTapeImage(Machine& m, ListingImage& image);
