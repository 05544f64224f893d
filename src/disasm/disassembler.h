#pragma once
// Listings of memory or of the tape file as mnemonics.
struct Machine;

// The option key A's command: asks tape or memory, writes the listing.
void runDisassembler(Machine& m);
