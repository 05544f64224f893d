// Placeholder handlers for instruction families that are not built yet: each
// does nothing, so the dispatcher's PC rules still hold. A family's own file
// replaces these with strong definitions.
#include "core/handlers.h"

namespace op {
#define HANDLER(name) __attribute__((weak)) void name(Machine&) {}
#include "core/handlers.def"
#undef HANDLER
__attribute__((weak)) void loadp(Machine&, int) {}
}  // namespace op
