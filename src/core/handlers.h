#pragma once
// Declarations of every instruction handler (see handlers.def).
struct Machine;

namespace op {
#define HANDLER(name) void name(Machine& m);
#include "core/handlers.def"
#undef HANDLER

// LOADP is called with the load address PC + programMode.
void loadp(Machine& m, int address);
}  // namespace op
