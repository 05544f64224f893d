#pragma once
// The window title: the program's title, followed by the open tape's path.
#include <string>

struct Machine;

// The program's title, and "  [path]" while a tape is in the drive.
std::string windowTitleOf(const Machine& m);
