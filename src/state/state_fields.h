#pragma once
// The field list of a saved machine state: every field of the Machine that a
// state holds, in file order, with the range a loaded value must lie in.
// The printer (its switch and file), the host, the trace observer, the open
// tape descriptor and the quit request belong to the running program and are
// not part of a state.
#include "state/state_codec.h"

struct Machine;

// Walks the fields with a StateWriter, StateReader or StateRandomiser.
template <class Walker>
void walkMachineState(Walker& w, Machine& m);

// Random values inside every field's range, with the ties below kept (tests
// and fuzz seeds).
void randomiseMachineState(Machine& m, uint32_t seed);

// Ties between fields that single ranges cannot express; the reason when the
// loaded fields break one.
std::string stateConsistencyError(const Machine& m);
