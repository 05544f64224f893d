#pragma once
// Front panel entry state: work/edit mode, held keys, Shift/Ctrl latches.
struct PanelState {
  int panelMode = 1;  // 1 work mode, 2 edit mode
  int panelKey = 0;   // code of the key being handled (C = memory-keeping reset)
  int panelShift = 0;
  int panelCtrl = 0;
  bool panelKeyHeld[256] = {};
};
