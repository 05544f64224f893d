#pragma once
// Front panel entry state: work/edit mode, held keys, Shift/Ctrl latches.
struct PanelState {
  int panelMode = 1;  // 1 work mode, 2 edit mode
  int panelKey = 0;   // code of the key being handled (C = memory-keeping reset)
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
