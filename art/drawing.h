#pragma once
// Small Cairo helpers shared by the picture sources.
#include <cairo.h>

#include <string>

struct Rgb {
  double r, g, b;
};
constexpr Rgb rgb255(int r, int g, int b) { return {r / 255.0, g / 255.0, b / 255.0}; }

// A picture surface of w x h units at scale pixels a unit (newPicture with its
// layout check, or a plain image surface), and a context drawing on it in units.
cairo_surface_t* scaledSurface(int w, int h, int scale, bool checked);
cairo_t* unitContext(cairo_surface_t* s, int scale);

void setColour(cairo_t* cr, Rgb c, double alpha = 1.0);
void roundedRect(cairo_t* cr, double x, double y, double w, double h, double radius);
void fillRect(cairo_t* cr, double x, double y, double w, double h, Rgb c);
// Plates carry printing: each is noted, under its name, in the picture's
// layout check. A flat rounded plate of colour c (radius 0: a plain rectangle):
void flatPlate(cairo_t* cr, const char* name, double x, double y, double w, double h, double radius, Rgb c);
// A rounded plate of colour c over a soft shadow offset by (sx, sy).
void raisedPlate(cairo_t* cr, const char* name, double x, double y, double w, double h, double radius, Rgb c,
                 double sx, double sy);
// Text with its anchor: align 0 left, 0.5 centre, 1 right; y is the baseline.
// Its box goes into the picture's layout check.
void text(cairo_t* cr, const std::string& s, double x, double y, double size, Rgb c, double align = 0.0,
          bool bold = false, const char* family = "DejaVu Sans");
// A key cap with a shadow, a face gradient and its labels; the cap is a plate
// named after its label (or its hint).
struct KeyStyle {
  Rgb face, edge, label, hint;
};
void keyCap(cairo_t* cr, double x, double y, double w, double h, const KeyStyle& style, const std::string& label,
            const std::string& hint, double labelSize = 12, bool pressed = false);
// The indicator's seven segments a..g (bits 0..6) of each digit 0..9.
constexpr unsigned char kDigitSegments[10] = {0x3F, 0x06, 0x5B, 0x4F, 0x66, 0x6D, 0x7D, 0x07, 0x7F, 0x6F};
// The segments of mask as the indicator draws them: a slightly slanted digit
// 10 wide and 20 high from (ox, oy), with its glow.
void indicatorSegments(cairo_t* cr, double ox, double oy, unsigned mask, Rgb colour);
// A round lamp of diameter d centred at (cx, cy).
void lamp(cairo_t* cr, double cx, double cy, double d, Rgb colour, bool lit);
// Fine horizontal grain so that large surfaces do not look flat.
void brushed(cairo_t* cr, double x, double y, double w, double h, Rgb base, double strength);
