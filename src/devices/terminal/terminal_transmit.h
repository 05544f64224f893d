#pragma once
// Transmission of the 15IE screen back to the machine through the key buffer,
// one code per idle pass. RS starts a page, ACK a line; DC3 holds and DC1
// resumes.
struct Machine;

void startPageTransmission(Machine& m);
void startLineTransmission(Machine& m);
void holdTransmission(Machine& m);
void resumeTransmission(Machine& m);
// One step of sending the screen back through the key buffer.
void transmitStep(Machine& m);
// Ends a transmission (mode, hold, position and counters back to 0).
void stopTransmission(Machine& m);
