#pragma once
// Front panel entry state: work/edit mode, held keys, Shift/Ctrl latches.

// The panel's mode keys (saved states keep the number).
enum PanelMode : int {
  kWorkMode = 1,  // number keys and operations on X and Y
  kEditMode = 2,  // codes and addresses of the program in memory
};

struct PanelState {
  PanelMode panelMode = kWorkMode;
  int panelShift = 0;
  int panelCtrl = 0;
  bool panelKeyHeld[256] = {};

  // Digits typed in pairs: codes and addresses in edit mode, labels after T/F,
  // direct codes with Ctrl.
  int entryCount = 0;   // digits typed so far
  int entryLength = 4;  // digits expected: 4 (a byte), 5 (relative address) or 8 (two bytes)
  int entryDigits[8] = {};
  int entrySign = 1;  // sign of the relative address
  // The instruction being assembled from the digit pairs.
  int codeB1 = 0, codeA1 = 0, codeB2 = 0, codeA2 = 0;

  int jumpArmed = 0;     // T or F was pressed: the next keys pick a label
  int jumpShowOnly = 0;  // F: stop at the label instead of running
};
