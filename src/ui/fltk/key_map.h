#pragma once
// FLTK key symbols -> Windows virtual-key numbers (0 when the key has none).
int virtualKeyOf(int fltkKey);
