#pragma once
// The File menu's state items: a running machine put aside in a file and
// taken up again, with the window (title, tape items, view marks) following
// the state that was loaded.
#include <string>

struct Machine;

// Loads the state (see loadMachineState) and shows it: title with the tape,
// tape menu items, view marks, a new frame. False when nothing was loaded.
bool loadStateIntoWindow(Machine& m, const std::string& path);

// File menu "Save state...": asks for a file, saves, confirms.
void saveStateMenu(Machine& m);
// File menu "Load state...": asks for a file and loads it.
void loadStateMenu(Machine& m);
