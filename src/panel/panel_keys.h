#pragma once
// The front panel keys (Machine view): work mode and edit mode.
struct Machine;

void panelKeyDown(Machine& m, int vk, bool shift, bool ctrl);
void panelKeyUp(Machine& m, int vk);
// Clears the panel's entry state (reset).
void resetPanelEntry(Machine& m);
