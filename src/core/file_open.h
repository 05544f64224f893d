#pragma once
// Opening a file for reading without ever waiting on it: the file is opened
// with O_NONBLOCK and looked at before a byte is read, so that a FIFO with no
// writer, a folder or a device is refused at once, with the reason.
#include <string>

// What a reader takes besides regular files.
enum class FileKinds {
  Regular,          // only regular files (states, tapes, data, sources, pictures)
  RegularOrStream,  // also FIFOs, pipes and character devices (a command script)
};

// An open descriptor (blocking again, close-on-exec), or -1 with why set to
// the reason: "cannot open the file (...)", "a folder, not a file", ...
int openForReading(const std::string& path, FileKinds kinds, std::string& why);
