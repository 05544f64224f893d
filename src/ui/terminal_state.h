#pragma once
// The 15IE terminal: screen, keyboard buffer and line state.
struct TerminalState {
  int keyBuffer = -1;  // one code, -1 when empty
  int keyReady = 0;
  int onLine = 0;
  int localEcho = 1;
  int transparentMode = 0;
  int transmitMode = 0;
  int transmitHeld = 0;
  int transmitPos = 0;
  int controlLock = 0;
  bool keyHeld[256] = {};
};
