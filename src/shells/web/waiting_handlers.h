#pragma once
// The instruction handlers that may wait for the page (a box, a chooser, a
// sleep), as the wait analysis of the page's link found them: the build links
// the page once for that analysis, writes the list into a source file and
// links the page again with it (waiting_handlers.cmake). The list starts
// with a null entry, which no handler matches.
#include <cstddef>

#include "frontend/front_end.h"

extern const Handler kWaitingHandlers[];
extern const size_t kWaitingHandlerCount;
