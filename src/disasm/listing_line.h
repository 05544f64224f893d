#pragma once
// One line of a listing: address, characters, codes and mnemonic text.
#include <string>

struct ListingImage;

// The character that byte value v stands for, as one Windows-1251 byte:
// ASCII 32..95, the Cyrillic capitals of KOI-7 N2 for 96..126, else '.'.
char listingChar(int v);

// The mnemonic text of the instruction with these tetrads at this address:
// the opcode map's listing text with its fields filled in.
std::string mnemonicText(int address, int B1, int A1, int B2, int A2);

// The line (without its line end) for the instruction with these tetrads at
// this address (B2 and A2 are left out for a one-byte instruction).
std::string instructionLine(int address, int B1, int A1, int B2, int A2);

// The line (without its line end) for the instruction at image address a;
// length gets the instruction's length in bytes.
std::string listingLine(const ListingImage& image, int a, int& length);
