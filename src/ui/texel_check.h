#pragma once
// Which parts of a picture a textured quad can colour. A font glyph whose
// quad samples only black texels adds nothing under additive blending, so the
// renderer leaves such quads out: on an empty terminal screen that is nearly
// every quad of the frame.
#include "ui/bmp_reader.h"

// True when every texel that a linearly filtered quad over the texture
// rectangle s0..s1 x t0..t1 (0..1, t = 0 at the bottom row) can sample is
// black: the rectangle grown by one texel on each side. The texture is
// clamped to a black border, so texels beyond the picture's edges are black.
bool blackUnder(const RgbPicture& p, float s0, float s1, float t0, float t1);
