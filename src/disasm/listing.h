#pragma once
// The text of a listing: heading, one line per instruction, closing line.
// Lines end with carriage return and line feed.
#include <string>

struct Machine;
struct ListingImage;

// Memory listing heading: a line of underscores, then the segments shown by the
// pages P0..P3 with BP, BD and SP, and an empty line.
std::string memoryHeading(const Machine& m);
// Tape listing heading: the tape path and an empty line.
std::string tapeHeading(const std::string& path);
// The lines of the instructions from address start to the end of the image.
std::string listingBody(const ListingImage& image, int start);
// An empty line, a line of underscores and an empty line.
std::string listingClosing();
