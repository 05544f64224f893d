#pragma once
// Writes a Cairo image surface as a 24-bit uncompressed Windows bitmap.
#include <cairo.h>

#include <string>

bool writeBmp(cairo_surface_t* surface, const std::string& path);
// Copies a tile of 256 x 256 units of a larger picture drawn at scale pixels a
// unit (its top-left at (x, y) units) into a new surface. Tiles of the right
// column are stretched so that the part the window shows (texture s from 0.02
// to 1) holds exactly the picture's columns.
cairo_surface_t* cutTile(cairo_surface_t* picture, int x, int y, bool rightColumn, int scale = 1);
