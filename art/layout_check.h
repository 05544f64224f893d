#pragma once
// The layout check of a picture: while a picture is drawn, every plate (a
// panel, a key cap, a strip that carries printing) and every text is noted
// with its box in pixels; afterwards the check lists what a printed plate of
// a real machine could not have: a text running over the edge of the plate it
// stands on, a text hidden under a plate drawn after it, a text leaving the
// picture, and two texts whose boxes overlap.
#include <cairo.h>

#include <string>
#include <vector>

struct Box {
  double x0, y0, x1, y1;
};

class LayoutCheck {
 public:
  LayoutCheck(double width, double height) : width_(width), height_(height) {}
  void plate(const std::string& name, Box box);
  // A text's box: its ink with a margin (drawing.cpp).
  void text(const std::string& s, Box box);
  // One line per fault, naming both parts.
  std::vector<std::string> faults() const;

 private:
  struct Part {
    std::string name;
    Box box;
    int order;  // drawing order among plates and texts
  };
  double width_, height_;
  std::vector<Part> plates_, texts_;
  int drawn_ = 0;
};

// A new picture surface of w x h pixels with a layout check of its own, which
// the surface owns; the drawing helpers note their plates and texts in it.
cairo_surface_t* newPicture(int w, int h);
// The check of the surface cr draws on; null for a surface made otherwise.
LayoutCheck* layoutCheckOf(cairo_t* cr);
// The faults of a picture made by newPicture (none for any other surface).
std::vector<std::string> layoutFaults(cairo_surface_t* picture);
