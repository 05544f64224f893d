#pragma once
// The File menu's state items: a running machine put aside in a file and
// taken up again.
struct Machine;

// File menu "Save state...": asks for a file, saves, confirms.
void saveStateMenu(Machine& m);
// File menu "Load state...": asks for a file and loads it.
void loadStateMenu(Machine& m);
