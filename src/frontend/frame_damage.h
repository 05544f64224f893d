#pragma once
// Which part of the picture changes from one frame to the next (changedArea
// and pixelsOf are front-end calls, in frontend/front_end.h).
#include "frontend/frame.h"

// The rectangle a glyph step covers, its glyphs' whole quads included.
Area stepArea(const DrawStep& s);
