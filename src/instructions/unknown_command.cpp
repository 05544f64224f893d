// Codes of group 4/12 with B2 = 15 that are no instruction of the machine:
// the program goes on after them, with a notice when rare codes are detected.
#include "core/machine.h"
#include "core/notice.h"
#include "instructions/handlers.h"

// The notice goes with the true code: a B2 cell above 15 selects this row by
// its low bits only.
void op::unknownCommand(Machine& m) {
  if (m.B2 == 15) detectedNotice(m, "Unknown Command detected. Show again?");
}
