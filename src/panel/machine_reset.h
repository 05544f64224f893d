#pragma once
// The machine's reset: every subsystem's own reset, called in one order. The
// full reset (start-up, Esc) clears memory, pages and options too; the
// memory-keeping one (panel key C) only puts registers, lamps, interrupts and
// the panel's entry state back.
#include "core/core_reset.h"

struct Machine;

void machineReset(Machine& m, ResetKind kind);
