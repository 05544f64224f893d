#pragma once
// Option keys released while the keyboard picture is shown.
struct Machine;

void optionKey(Machine& m, int vk);
