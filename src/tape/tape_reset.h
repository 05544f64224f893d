#pragma once
// The tape drive's part of the full machine reset: at the start of the tape,
// not ready, not running.
struct Machine;

void resetTapeDrive(Machine& m);
