// The D3-28 desk computer seen from the front: the control panel with its
// indicator window, lamps, tetrad lamps and mode keys on the left, the
// keyboard below, the cassette drive at the top right. The small letters on
// the keys and beside the lamps name the PC key that plays each one.
#include <cmath>
#include <string>

#include "drawing.h"
#include "frontend/panel_keys.h"
#include "layout_check.h"
#include "palette.h"
#include "pictures.h"

namespace {

const Rgb kCase = rgb255(214, 208, 192);
const Rgb kLabel = rgb255(40, 40, 44);
const Rgb kHint = rgb255(30, 90, 170);
const Rgb kKeyBed = rgb255(92, 90, 86);

void caseBody(cairo_t* cr) {
  brushed(cr, 0, 0, 768, 512, kCase, 0.04);
  // Panel face behind lamps, indicator and keys: one flat colour so that the
  // lamp and key glyphs blend in.
  setColour(cr, {0, 0, 0}, 0.25);
  roundedRect(cr, 5, 7, 506, 498, 10);
  cairo_fill(cr);
  flatPlate(cr, "panel face", 4, 4, 506, 498, 10, kPanelFace);
  // Frame lines.
  cairo_set_line_width(cr, 1);
  setColour(cr, {1, 1, 1}, 0.5);
  roundedRect(cr, 4.5, 4.5, 505, 497, 10);
  cairo_stroke(cr);
}

void brand(cairo_t* cr) {
  text(cr, "D3-28", 14, 36, 24, rgb255(150, 30, 30), 0, true, "DejaVu Sans");
  text(cr, "desk computer", 16, 48, 8.5, kLabel, 0, false);
}

void indicatorWindow(cairo_t* cr) {
  setColour(cr, rgb255(30, 30, 32));
  roundedRect(cr, 158, 32, 344, 156, 8);
  cairo_fill(cr);
  setColour(cr, rgb255(70, 70, 72));
  roundedRect(cr, 161, 35, 338, 150, 6);
  cairo_fill(cr);
  flatPlate(cr, "indicator glass", 166, 40, 328, 140, 0, kIndicatorGlass);
  // Faint reflection on the glass, kept off the digit rows.
  setColour(cr, {1, 1, 1}, 0.05);
  cairo_rectangle(cr, 166, 40, 328, 9);
  cairo_fill(cr);
  text(cr, "Y", 172, 74, 10, rgb255(70, 130, 115), 0, true);
  text(cr, "X", 172, 160, 10, rgb255(70, 130, 115), 0, true);
  text(cr, "X", 496, 200, 8, kLabel, 1, false);
}

void lampLabels(cairo_t* cr) {
  const char* names[3] = {"TAPE", "OP", "WAIT"};
  const int ys[3] = {55, 95, 135};
  for (int i = 0; i < 3; ++i) text(cr, names[i], 100, ys[i] + 20, 10, kLabel, 1, true);
  text(cr, "O: off", 100, 95 + 31, 7, kHint, 1, true);
}

void tetradLampLabels(cairo_t* cr) {
  const char* w[4] = {"8", "4", "2", "1"};
  for (int i = 0; i < 4; ++i) text(cr, w[i], 35 + 35 * i + 16, 282, 10, kLabel, 0.5, true);
  text(cr, "TETRAD", 35, 228, 8, kLabel, 0, true);
  cairo_set_line_width(cr, 1);
  setColour(cr, kLabel, 0.6);
  cairo_move_to(cr, 35, 290.5);
  cairo_line_to(cr, 172, 290.5);
  cairo_stroke(cr);
}

void modeKeyLabels(cairo_t* cr) {
  const char* names[4] = {"WORK", "EDIT", "", ""};
  for (int i = 0; i < 4; ++i) {
    const PanelPlace& at = kModeKeyPlaces[i];
    text(cr, names[i], at.x + 40, at.y + 17, 10, kLabel, 0, true);
    text(cr, std::string(kModeKeyTokens[i]), at.x + 40, at.y + 28, 8, kHint, 0, true);
  }
  text(cr, "MODE", 8, 318, 8, kLabel, 0, true);
}

// The hint and look of each panel key; its label is the front end's (kPanelKeyLabels).
struct Key {
  const char* hint;
  int style;  // 0 digit, 1 function, 2 operation, 3 control, 4 edit
};

const KeyStyle kStyles[5] = {
    {rgb255(236, 230, 214), rgb255(150, 144, 130), rgb255(20, 20, 20), kHint},
    {rgb255(72, 74, 80), rgb255(30, 30, 34), rgb255(240, 240, 240), rgb255(140, 190, 255)},
    {rgb255(170, 172, 176), rgb255(90, 92, 96), rgb255(20, 20, 20), kHint},
    {rgb255(222, 110, 40), rgb255(130, 60, 20), rgb255(255, 255, 255), rgb255(255, 240, 200)},
    {rgb255(80, 110, 150), rgb255(36, 50, 72), rgb255(255, 255, 255), rgb255(200, 225, 255)},
};

// Five rows of the D3-28 keyboard; an empty label leaves the place free.
const Key kKeys[5][10] = {
    {{"S", 3}, {"Ent", 3}, {"T", 1}, {"F", 1}, {"C", 3}, {"L", 1}, {"Z", 1}, {"\u2190", 1}, {"\u2192", 1}, {"K", 1}},
    {{"", 0}, {"", 0}, {"", 0}, {"\u21E7/", 2}, {"", 0}, {"\u21E7P", 1}, {"\u21E7E", 1}, {"\u21E7N", 1},
     {"\u21E7G", 1}, {"\u21E7D", 1}},
    {{"", 0}, {"", 0}, {"", 0}, {"\u21E78", 2}, {"", 0}, {"\u21E7R", 1}, {"\u21E7I", 1}, {"\u21E7Q", 1},
     {"\u2191", 2}, {"\u2193", 2}},
    {{"", 0}, {"", 0}, {"", 0}, {"\u21E7-", 2}, {"", 0}, {"N", 4}, {"B", 4}, {"Ins", 4}, {"Del", 4}, {"'", 2}},
    {{"", 0}, {",", 0}, {"E", 0}, {"\u21E7=", 2}, {"", 0}, {"-", 2}, {"X", 2}, {"Ent", 4}, {"Ctrl", 1}, {"", 0}},
};

void keyboard(cairo_t* cr) {
  // Key bed across the lower part of the machine.
  raisedPlate(cr, "key bed", 196, 242, 566, 262, 8, kKeyBed, 1, 2);
  // The places are the front end's, which presses the key under a click.
  for (int r = 0; r < kPanelKeyGrid.rows; ++r)
    for (int c = 0; c < kPanelKeyGrid.columns; ++c) {
      const Key& k = kKeys[r][c];
      const std::string label(kPanelKeyLabels[r][c]);
      if (label.empty()) continue;
      const double size = label.size() > 3 ? 9.5 : 14;
      keyCap(cr, panelKeyLeft(c), panelKeyTop(r), kPanelKeyGrid.width, kPanelKeyGrid.height, kStyles[k.style],
             label, k.hint, size);
    }
}

void cassetteDrive(cairo_t* cr, Cassette cassette) {
  // Housing.
  raisedPlate(cr, "cassette drive", 522, 10, 234, 218, 10, rgb255(60, 62, 66), 3, 3);
  // Window of the drive.
  flatPlate(cr, "drive window", 536, 24, 206, 132, 0, rgb255(22, 24, 28));
  // Spindles.
  const double cy = 96, lx = 596, rx = 682;
  auto spindle = [&](double x) {
    setColour(cr, rgb255(150, 150, 150));
    cairo_arc(cr, x, cy, 9, 0, 2 * M_PI);
    cairo_fill(cr);
    setColour(cr, rgb255(40, 40, 40));
    for (int i = 0; i < 6; ++i) {
      double a = i * M_PI / 3;
      cairo_rectangle(cr, x + 6 * std::cos(a) - 1.2, cy + 6 * std::sin(a) - 1.2, 2.4, 2.4);
    }
    cairo_fill(cr);
  };
  if (cassette == Cassette::Empty) {
    spindle(lx);
    spindle(rx);
    text(cr, "no tape", 639, 140, 9, rgb255(120, 120, 120), 0.5, false);
  } else {
    // The cassette: light shell, label, two reels of brown tape behind a window.
    flatPlate(cr, "cassette", 546, 36, 186, 114, 6, rgb255(232, 228, 214));
    flatPlate(cr, "cassette label", 556, 44, 166, 24, 0, rgb255(200, 60, 50));
    text(cr, "D3-28  TAPE", 639, 61, 11, {1, 1, 1}, 0.5, true);
    fillRect(cr, 572, 76, 134, 40, rgb255(40, 38, 36));
    const bool moving = cassette == Cassette::Moving;
    for (double x : {lx, rx}) {
      setColour(cr, rgb255(90, 60, 40));
      cairo_arc(cr, x, cy, x == lx ? 19 : 14, 0, 2 * M_PI);
      cairo_fill(cr);
      spindle(x);
      if (moving) {
        // Motion: arcs around the turning reels.
        setColour(cr, rgb255(255, 200, 80), 0.9);
        cairo_set_line_width(cr, 2);
        for (int i = 0; i < 3; ++i) {
          cairo_arc(cr, x, cy, 22 + 0 * i, i * 2 * M_PI / 3, i * 2 * M_PI / 3 + 1.0);
          cairo_stroke(cr);
        }
      }
    }
    fillRect(cr, 596, 122, 86, 6, rgb255(90, 60, 40));
  }
  // Buttons and the motor lamp under the window; the buttons are too small
  // for a hint in the corner, so their PC keys are printed under them.
  const char* names[4] = {"\u25C0\u25C0", "\u25B6", "\u25B6\u25B6", "\u23CF"};
  const char* hints[4] = {"\u2190", "L", "\u2192", ""};
  for (int i = 0; i < 4; ++i) {
    KeyStyle st{rgb255(180, 182, 186), rgb255(80, 80, 84), rgb255(30, 30, 30), kHint};
    const PanelKeyGrid& b = kCassetteButtons;
    keyCap(cr, b.left + i * b.stepX, b.top, b.width, b.height, st, names[i], "", 10,
           cassette == Cassette::Moving && i == 1);
    text(cr, hints[i], 557 + i * 40, 205, 7.5, rgb255(160, 200, 255), 0.5, true);
  }
  lamp(cr, 728, 181, 16, kLampGreen, cassette == Cassette::Moving);
  text(cr, "CASSETTE", 540, 219, 9, rgb255(220, 220, 220), 0, true);
  text(cr, "File \u25B8 Open txt-file as Tape", 742, 219, 7, rgb255(160, 200, 255), 1, false);
}

void machineKeysOnPanel(cairo_t* cr) {
  // Short hints of the edit and work modes under the lamps.
  text(cr, "Esc: reset   Shift+key: functions", 14, 496, 7.5, kHint, 0, true);
}

}  // namespace

cairo_surface_t* drawMachine(Cassette cassette, int scale) {
  cairo_surface_t* s = scaledSurface(768, 512, scale, true);
  cairo_t* cr = unitContext(s, scale);
  caseBody(cr);
  brand(cr);
  indicatorWindow(cr);
  lampLabels(cr);
  tetradLampLabels(cr);
  modeKeyLabels(cr);
  keyboard(cr);
  cassetteDrive(cr, cassette);
  machineKeysOnPanel(cr);
  cairo_destroy(cr);
  return s;
}
