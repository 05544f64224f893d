#pragma once
// Putting an assembled program on tape: the text of a program record (what
// LOADP reads) or of LOAD-R blocks, and files written whole or not at all.
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

// Header, one "  %d \n" line per byte, trailer.
std::string programRecordText(const std::vector<uint8_t>& bytes);
// Blocks of 256 bytes between lines of underscores; the last block is filled
// up with zero bytes.
std::string loadrBlocksText(const std::vector<uint8_t>& bytes);

// Writes every (path, text) pair: each text goes to a temporary file beside
// its path, is flushed to the disk, and only when all are written are they
// renamed into place. False with a message naming the file when anything
// failed; the temporary files are then removed and no path is touched.
bool writeFilesWhole(const std::vector<std::pair<std::string, std::string>>& files, std::string& message);
