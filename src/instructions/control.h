#pragma once
// Program control shared with the front panel.
struct Machine;

// The label search of JSM and JMM: walks the program from BP as instructions
// (two-byte codes step over their second byte) up to cell 32511 and returns
// the address after the MARK with this label, or -1. What the walk saw is
// remembered beside the decode cache (LabelWalk), until a store changes it.
int findLabel(Machine& m, int label);
