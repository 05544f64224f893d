#pragma once
// Which part of the picture changes from one frame to the next. When only a
// few glyphs change (a panel key, a lamp, the cursor), the window draws the
// new frame clipped to the rectangle they cover and puts only that rectangle
// on the screen, which on a software renderer costs a fraction of a whole
// frame.
#include <optional>

#include "ui/display_model.h"

// A rectangle of the logical 840 x 620 space: x0 <= x < x1, y0 <= y < y1.
struct Area {
  float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  bool operator==(const Area&) const = default;
};

// The rectangle a glyph step covers, its glyphs' whole quads included.
Area stepArea(const DrawStep& s);

// The smallest rectangle holding every step that is not the same in both
// frames, at its old and at its new place; nullopt when the whole picture
// must be drawn again: another view, other pictures (tiles), or a different
// number of steps. Equal frames give nullopt as well (nothing to draw).
std::optional<Area> changedArea(const Frame& before, const Frame& after);

// A rectangle of window pixels with the origin at the bottom left, as
// glScissor and the sub-buffer copy take it.
struct PixelRect {
  int x = 0, y = 0, width = 0, height = 0;
  bool operator==(const PixelRect&) const = default;
};

// The pixels of a logical area in a view of width x height pixels (the
// logical space stretched over it), grown by `margin` pixels on every side for
// the filtering of the textures and kept inside the view.
PixelRect pixelsOf(const Area& a, int width, int height, int margin);
