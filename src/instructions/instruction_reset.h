#pragma once
// The instructions' part of the machine's reset (number entry: entry.h).
struct Machine;

// Full reset only: the cassette status that SNCS and CLDRS report.
void resetCassetteStatus(Machine& m);
// No device code remembered, no wait for an interrupt.
void resetChannelState(Machine& m);
