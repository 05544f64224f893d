/*
 * Draws the plates, key caps, lamps, digit segments and texts that the pictures are composed of.
 * Callers give positions in picture units and the context's matrix applies the scale; plates and
 * texts are also noted, in pixels, in the layout check of the surface if it has one. That check
 * goes by drawing order, so a plate has to be drawn before the text it carries. The helpers leave
 * their colour, font and line settings in the context, so a caller sets its own before drawing
 * further.
 */
#include "drawing.h"

#include <algorithm>
#include <cmath>

#include "layout_check.h"

namespace {

// A text's box in the layout check is its ink grown by this much on every
// side: letters closer than two pixels run into each other to the eye.
constexpr double kTextMargin = 1.0;

// Notes a plate of the rectangle (x, y, w, h) in user space.
void notePlate(cairo_t* cr, const std::string& name, double x, double y, double w, double h) {
  LayoutCheck* check = layoutCheckOf(cr);
  if (!check) return;
  // Two opposite corners are enough while the matrix only scales and moves: at scale 2 a plate at
  // (8, 8) of 500 x 166 becomes 16, 16 to 1016, 348. The min and max keep the box in order should
  // an axis be flipped.
  double x0 = x, y0 = y, x1 = x + w, y1 = y + h;
  cairo_user_to_device(cr, &x0, &y0);
  cairo_user_to_device(cr, &x1, &y1);
  check->plate(name, {std::min(x0, x1), std::min(y0, y1), std::max(x0, x1), std::max(y0, y1)});
}

void segment(cairo_t* cr, double x0, double y0, double x1, double y1) {
  cairo_move_to(cr, x0, y0);
  cairo_line_to(cr, x1, y1);
}

}  // namespace

cairo_surface_t* scaledSurface(int w, int h, int scale, bool checked) {
  return checked ? newPicture(w * scale, h * scale) : cairo_image_surface_create(CAIRO_FORMAT_RGB24, w * scale, h * scale);
}

cairo_t* unitContext(cairo_surface_t* s, int scale) {
  // The context holds its own reference to the surface, so destroying it after drawing leaves the
  // caller's picture alive.
  cairo_t* cr = cairo_create(s);
  if (scale != 1) cairo_scale(cr, scale, scale);
  return cr;
}

void setColour(cairo_t* cr, Rgb c, double alpha) { cairo_set_source_rgba(cr, c.r, c.g, c.b, alpha); }

void roundedRect(cairo_t* cr, double x, double y, double w, double h, double r) {
  // Without a new sub-path the first arc would be joined by a line to whatever point the path was
  // at. The straight sides need no calls, as Cairo links one arc to the next; r should be at most
  // half the shorter side.
  cairo_new_sub_path(cr);
  cairo_arc(cr, x + w - r, y + r, r, -M_PI / 2, 0);
  cairo_arc(cr, x + w - r, y + h - r, r, 0, M_PI / 2);
  cairo_arc(cr, x + r, y + h - r, r, M_PI / 2, M_PI);
  cairo_arc(cr, x + r, y + r, r, M_PI, 3 * M_PI / 2);
  cairo_close_path(cr);
}

void flatPlate(cairo_t* cr, const char* name, double x, double y, double w, double h, double radius, Rgb c) {
  setColour(cr, c);
  if (radius > 0)
    roundedRect(cr, x, y, w, h, radius);
  else
    cairo_rectangle(cr, x, y, w, h);
  cairo_fill(cr);
  // The box noted is the full rectangle, rounded corners included.
  notePlate(cr, name, x, y, w, h);
}

void raisedPlate(cairo_t* cr, const char* name, double x, double y, double w, double h, double radius, Rgb c,
                 double sx, double sy) {
  // The shadow goes down first and is not noted as part of the plate, so a text running onto it
  // counts as over the edge.
  setColour(cr, {0, 0, 0}, 0.3);
  roundedRect(cr, x + sx, y + sy, w, h, radius);
  cairo_fill(cr);
  flatPlate(cr, name, x, y, w, h, radius, c);
}

void fillRect(cairo_t* cr, double x, double y, double w, double h, Rgb c) {
  setColour(cr, c);
  cairo_rectangle(cr, x, y, w, h);
  cairo_fill(cr);
}

void text(cairo_t* cr, const std::string& s, double x, double y, double size, Rgb c, double align, bool bold,
          const char* family) {
  // An empty text would otherwise leave a box made of the margins alone in the check.
  if (s.empty()) return;
  cairo_select_font_face(cr, family, CAIRO_FONT_SLANT_NORMAL, bold ? CAIRO_FONT_WEIGHT_BOLD : CAIRO_FONT_WEIGHT_NORMAL);
  cairo_set_font_size(cr, size);
  cairo_text_extents_t e;
  cairo_text_extents(cr, s.c_str(), &e);
  setColour(cr, c);
  // Alignment goes by the advance, not the ink: with an advance of 40 and align 0.5 the text
  // starts 20 left of x.
  const double left = x - align * e.x_advance;
  cairo_move_to(cr, left, y);
  cairo_show_text(cr, s.c_str());
  if (LayoutCheck* check = layoutCheckOf(cr)) {
    // The bearings lead from the text's origin to the top left of its ink; y_bearing is negative
    // for ink above the baseline. The margin is added in units, so at scale 2 it is two pixels.
    double x0 = left + e.x_bearing - kTextMargin, y0 = y + e.y_bearing - kTextMargin;
    double x1 = x0 + e.width + 2 * kTextMargin, y1 = y0 + e.height + 2 * kTextMargin;
    cairo_user_to_device(cr, &x0, &y0);
    cairo_user_to_device(cr, &x1, &y1);
    check->text(s, {std::min(x0, x1), std::min(y0, y1), std::max(x0, x1), std::max(y0, y1)});
  }
}

void keyCap(cairo_t* cr, double x, double y, double w, double h, const KeyStyle& st, const std::string& label,
            const std::string& hint, double labelSize, bool pressed) {
  // A pressed cap moves its skirt, face and labels down by 2, while the shadow and the noted plate
  // stay where they were.
  const double sink = pressed ? 2 : 0;
  // Shadow on the panel.
  setColour(cr, {0, 0, 0}, 0.35);
  roundedRect(cr, x + 1.5, y + 3, w, h, 5);
  cairo_fill(cr);
  // Skirt and face.
  setColour(cr, st.edge);
  roundedRect(cr, x, y + sink, w, h, 5);
  cairo_fill(cr);
  cairo_pattern_t* g = cairo_pattern_create_linear(0, y + sink, 0, y + sink + h - 6);
  cairo_pattern_add_color_stop_rgb(g, 0, std::min(1.0, st.face.r * 1.12), std::min(1.0, st.face.g * 1.12),
                                   std::min(1.0, st.face.b * 1.12));
  cairo_pattern_add_color_stop_rgb(g, 1, st.face.r * 0.92, st.face.g * 0.92, st.face.b * 0.92);
  cairo_set_source(cr, g);
  roundedRect(cr, x + 3, y + sink + 2, w - 6, h - 7, 4);
  cairo_fill(cr);
  cairo_pattern_destroy(g);
  // Noted before the labels are drawn, so that they count as standing on the cap and not as hidden
  // under it.
  notePlate(cr, label.empty() && hint.empty() ? "blank key" : "key " + (label.empty() ? hint : label), x, y, w, h);
  // With a hint in the corner the label stands a little higher, so that its
  // descenders (g, J, /, @) keep clear of the hint.
  const double lift = hint.empty() ? 0 : 2;
  // The baseline lies 0.30 of the type size below the middle, which roughly centres capitals: h =
  // 42 and size 13 give 21 + 3.9 = 24.9 below the top, or 22.9 with a hint.
  if (!label.empty())
    text(cr, label, x + w / 2, y + sink + h / 2 + labelSize * 0.30 - lift, labelSize, st.label, 0.5, true);
  if (!hint.empty()) text(cr, hint, x + w - 5, y + sink + h - 7.5, 7.5, st.hint, 1.0, true);
}

void indicatorSegments(cairo_t* cr, double ox, double oy, unsigned mask, Rgb colour) {
  enum : unsigned { A = 1, B = 2, C = 4, D = 8, E = 16, F = 32, G = 64 };
  const double w = 10, h = 20, slant = 0.12;
  // Leans the digit to the right: the top is shifted by 20 * 0.12 = 2.4, the bottom by nothing.
  auto X = [&](double x, double y) { return ox + x + (h - y) * slant; };
  // The chosen segments are gathered into one path and stroked once, so the translucent glow does
  // not darken or brighten where the round ends of two segments meet. Mask 0x5B, for example,
  // strokes A, B, D, E and G, a 2.
  auto pass = [&](double width, double alpha) {
    cairo_set_line_width(cr, width);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    setColour(cr, colour, alpha);
    const double m = h / 2;
    if (mask & A) segment(cr, X(1.5, 0), oy, X(w - 1.5, 0), oy);
    if (mask & B) segment(cr, X(w, 1.5), oy + 1.5, X(w, m - 1.5), oy + m - 1.5);
    if (mask & C) segment(cr, X(w, m + 1.5), oy + m + 1.5, X(w, h - 1.5), oy + h - 1.5);
    if (mask & D) segment(cr, X(1.5, h), oy + h, X(w - 1.5, h), oy + h);
    if (mask & E) segment(cr, X(0, m + 1.5), oy + m + 1.5, X(0, h - 1.5), oy + h - 1.5);
    if (mask & F) segment(cr, X(0, 1.5), oy + 1.5, X(0, m - 1.5), oy + m - 1.5);
    if (mask & G) segment(cr, X(1.5, m), oy + m, X(w - 1.5, m), oy + m);
    cairo_stroke(cr);
  };
  // The wide faint stroke has to come first, so that the narrow opaque one lies on top of it.
  pass(6.0, 0.18);  // glow
  pass(2.6, 1.0);
}

void lamp(cairo_t* cr, double cx, double cy, double d, Rgb c, bool lit) {
  // For d = 12 the rim, the ring and the lens have radii 6, 4.5 and 3; d must be above 6 for a
  // lens to remain.
  const double r = d / 2;
  // Bezel.
  setColour(cr, rgb255(40, 40, 40));
  cairo_arc(cr, cx, cy, r, 0, 2 * M_PI);
  cairo_fill(cr);
  setColour(cr, rgb255(120, 120, 118));
  cairo_arc(cr, cx, cy, r - 1.5, 0, 2 * M_PI);
  cairo_fill(cr);
  // Lens.
  cairo_pattern_t* g = cairo_pattern_create_radial(cx - r * 0.25, cy - r * 0.25, 0.5, cx, cy, r - 3);
  // The gradient starts a quarter of the radius up and to the left, which puts the highlight
  // there. A lit lens goes from near white through its full colour to 0.6 of it; an unlit one
  // keeps only a dim tint.
  if (lit) {
    cairo_pattern_add_color_stop_rgb(g, 0, 1, 1, 0.9);
    cairo_pattern_add_color_stop_rgb(g, 0.35, c.r, c.g, c.b);
    cairo_pattern_add_color_stop_rgb(g, 1, c.r * 0.6, c.g * 0.6, c.b * 0.6);
  } else {
    cairo_pattern_add_color_stop_rgb(g, 0, c.r * 0.45 + 0.15, c.g * 0.45 + 0.15, c.b * 0.45 + 0.15);
    cairo_pattern_add_color_stop_rgb(g, 1, c.r * 0.18, c.g * 0.18, c.b * 0.18);
  }
  cairo_set_source(cr, g);
  cairo_arc(cr, cx, cy, r - 3, 0, 2 * M_PI);
  cairo_fill(cr);
  cairo_pattern_destroy(g);
}

void brushed(cairo_t* cr, double x, double y, double w, double h, Rgb base, double strength) {
  fillRect(cr, x, y, w, h, base);
  // A fixed seed gives the same grain on every run, so tiles cut from separately drawn variants of
  // a picture still match.
  unsigned seed = 12345;
  for (double yy = y; yy < y + h; yy += 1) {
    seed = seed * 1103515245u + 12345u;
    // v runs from -0.5 to 0.499: its sign picks a lighter or darker line and its size the opacity,
    // at most half of strength, so 0.05 gives up to 0.025.
    double v = ((seed >> 16) % 1000) / 1000.0 - 0.5;
    setColour(cr, v > 0 ? Rgb{1, 1, 1} : Rgb{0, 0, 0}, std::fabs(v) * strength);
    cairo_rectangle(cr, x, yy, w, 1);
    cairo_fill(cr);
  }
}
