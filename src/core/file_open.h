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
// the reason: the system's ("No such file or directory") when it cannot be
// opened, else the kind refused ("a folder, not a file", "a FIFO, not a
// regular file", "a device, not a regular file").
int openForReading(const std::string& path, FileKinds kinds, std::string& why);
// The same with other access flags (O_RDWR for a file read and written in place).
int openExisting(const std::string& path, int access, FileKinds kinds, std::string& why);
