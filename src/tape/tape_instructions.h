#pragma once
// The tape instructions (loading and saving programs and registers, winding),
// entries of the opcode table.
struct Machine;

namespace op {

void loadp(Machine&); void rew(Machine&); void verx(Machine&); void loadx(Machine&); void savex(Machine&);
void loadr(Machine&); void saver(Machine&); void forw(Machine&);

// LOADP at a given address (the panel's L key loads at PC in keyboard mode).
void loadpAt(Machine& m, int address);

}  // namespace op
