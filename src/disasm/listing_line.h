#pragma once
// One line of a listing: address, characters, codes and mnemonic text.
#include <string>

struct ListingImage;

// The character that byte value v stands for, as one Windows-1251 byte:
// ASCII 32..95, the Cyrillic capitals of KOI-7 N2 for 96..126, else '.'.
char listingChar(int v);

// The fields of a listing text (see OpForm::text) and how they print:
// a tetrad as two digits (%B %A %b %a), a digit (%D %d), a decimal number
// without leading zeros (%n), the letter C or S (%c), a target address in
// five digits that follows from the address alone (%3 %4) or also from the
// second byte (%s %r %f).
enum class FieldKind { Tetrad, Digit, Number, Letter, FixedTarget, Target };
FieldKind listingFieldKind(char field);
// The value a field shows for these tetrads at this address (the letter as
// its character code).
int listingFieldValue(char field, int address, int B1, int A1, int B2, int A2);
// The address a target field shows.
int listingTarget(char rule, int address, int B2, int A2);

// The mnemonic text of the instruction with these tetrads at this address:
// the opcode map's listing text with its fields filled in.
std::string mnemonicText(int address, int B1, int A1, int B2, int A2);

// The line (without its line end) for the instruction with these tetrads at
// this address (B2 and A2 are left out for a one-byte instruction).
std::string instructionLine(int address, int B1, int A1, int B2, int A2);

// The line (without its line end) for the instruction at image address a;
// length gets the instruction's length in bytes.
std::string listingLine(const ListingImage& image, int a, int& length);

// The line of a data byte with value v at address a: address, character and
// code, no mnemonic.
std::string dataLine(int a, int v);
