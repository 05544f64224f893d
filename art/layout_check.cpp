/*
 * Collects the boxes of plates and texts while a picture is drawn and compares them afterwards.
 * One counter numbers both kinds of part, which tells whether a plate lies under a text or over
 * it. The check hangs on the surface as Cairo user data, so drawing code reaches it from a context
 * alone and it is freed with the surface; layoutFaults has to run before that.
 */
#include "layout_check.h"

#include <cstdio>

namespace {

bool inside(const Box& a, const Box& b) { return a.x0 >= b.x0 && a.y0 >= b.y0 && a.x1 <= b.x1 && a.y1 <= b.y1; }
// Strict comparisons let boxes that merely share an edge pass as separate.
bool overlap(const Box& a, const Box& b) { return a.x0 < b.x1 && b.x0 < a.x1 && a.y0 < b.y1 && b.y0 < a.y1; }

std::string describe(const char* kind, const std::string& name, const Box& b) {
  char at[96];
  std::snprintf(at, sizeof at, " at (%.0f, %.0f)-(%.0f, %.0f)", b.x0, b.y0, b.x1, b.y1);
  return std::string(kind) + " \"" + name + "\"" + at;
}

// Cairo identifies user data by the key's address, so setting and getting must use this one
// object.
const cairo_user_data_key_t kCheckKey{};

}  // namespace

void LayoutCheck::plate(const std::string& name, Box box) { plates_.push_back({name, box, drawn_++}); }

void LayoutCheck::text(const std::string& s, Box box) { texts_.push_back({s, box, drawn_++}); }

std::vector<std::string> LayoutCheck::faults() const {
  std::vector<std::string> out;
  const Box picture{0, 0, width_, height_};
  for (size_t i = 0; i < texts_.size(); ++i) {
    const Part& t = texts_[i];
    const std::string text = describe("text", t.name, t.box);
    if (!inside(t.box, picture)) out.push_back(text + " runs out of the picture");
    // The plate a text stands on is the last one drawn under it; plates
    // drawn after the text must leave it free.
    const Part* under = nullptr;
    // Plates are stored in drawing order, so the last match below the text wins: a key label is
    // held to its key, not to the key bed beneath.
    for (const Part& p : plates_) {
      if (!overlap(t.box, p.box)) continue;
      if (p.order < t.order)
        under = &p;
      else
        out.push_back(text + " is covered by " + describe("plate", p.name, p.box));
    }
    if (under && !inside(t.box, under->box))
      out.push_back(text + " runs over the edge of " + describe("plate", under->name, under->box));
    // Starting at i + 1 reports each pair once.
    for (size_t j = i + 1; j < texts_.size(); ++j)
      if (overlap(t.box, texts_[j].box)) out.push_back(text + " overlaps " + describe("text", texts_[j].name, texts_[j].box));
  }
  return out;
}

cairo_surface_t* newPicture(int w, int h) {
  cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_RGB24, w, h);
  cairo_surface_set_user_data(s, &kCheckKey, new LayoutCheck(w, h),
                              [](void* check) { delete static_cast<LayoutCheck*>(check); });
  return s;
}

LayoutCheck* layoutCheckOf(cairo_t* cr) {
  return static_cast<LayoutCheck*>(cairo_surface_get_user_data(cairo_get_target(cr), &kCheckKey));
}

std::vector<std::string> layoutFaults(cairo_surface_t* picture) {
  auto* check = static_cast<LayoutCheck*>(cairo_surface_get_user_data(picture, &kCheckKey));
  return check ? check->faults() : std::vector<std::string>{};
}
