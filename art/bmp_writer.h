#pragma once
// Writes a Cairo image surface as a 24-bit uncompressed Windows bitmap.
#include <cairo.h>

#include <string>

bool writeBmp(cairo_surface_t* surface, const std::string& path);
// Copies a 256 x 256 tile of a larger picture (its top-left at (x, y)) into a
// new surface. Tiles of the right column are stretched so that the part the
// window shows (texture s from 0.02 to 1) holds exactly the picture's columns.
cairo_surface_t* cutTile(cairo_surface_t* picture, int x, int y, bool rightColumn);
