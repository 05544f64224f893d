// The keyboard of the 15IE video terminal with its lamp strip, the printer
// switch and the line switches; a legend plate lists the keys of the Display
// view and the option keys that work while this picture is shown.
#include <iterator>
#include <string>

#include "drawing.h"
#include "layout_check.h"
#include "legend.h"
#include "palette.h"
#include "pictures.h"

namespace {

const Rgb kBody = rgb255(178, 176, 168);
const Rgb kPlate = rgb255(36, 38, 42);
const Rgb kPlateText = rgb255(215, 220, 225);
const Rgb kPlateKey = rgb255(255, 210, 90);
const Rgb kHint = rgb255(30, 90, 170);

const KeyStyle kLetter{rgb255(62, 64, 70), rgb255(24, 24, 28), rgb255(245, 245, 245), rgb255(255, 190, 110)};
const KeyStyle kGrey{rgb255(150, 152, 156), rgb255(70, 72, 76), rgb255(20, 20, 20), kHint};
const KeyStyle kRed{rgb255(190, 60, 50), rgb255(90, 26, 22), rgb255(255, 255, 255), rgb255(255, 230, 200)};

// The legend plate, printed like a maker's plate: the title, the option keys
// in three columns of six rows, a rule, and the terminal keys in two rows of
// four. Rows stand 13 to 14 pixels apart, more than the line height of the
// 9-point type, so that no row touches the next.
void legend(cairo_t* cr) {
  raisedPlate(cr, "legend", 8, 8, 500, 166, 8, kPlate, 3, 3);
  text(cr, "15IE", 20, 30, 18, rgb255(255, 120, 90), 0, true);
  text(cr, "video terminal keyboard", 72, 29, 10, kPlateText, 0, false);
  text(cr, "OPTION KEYS (while this keyboard is shown)", 20, 47, 9, kPlateKey, 0, true);
  for (int i = 0; i < int(std::size(kLegendOptionKeys)); ++i) {
    const double x = 20 + (i % 3) * 162, y = 61 + (i / 3) * 13;
    text(cr, kLegendOptionKeys[i].key, x, y, 9.5, kPlateKey, 0, true);
    text(cr, kLegendOptionKeys[i].caption, x + 16, y, 9, kPlateText, 0, false);
  }
  cairo_set_line_width(cr, 1);
  setColour(cr, kPlateText, 0.5);
  cairo_move_to(cr, 20, 134.5);
  cairo_line_to(cr, 496, 134.5);
  cairo_stroke(cr);
  for (int i = 0; i < int(std::size(kLegendTerminalKeys)); ++i) {
    const LegendItem& item = kLegendTerminalKeys[i];
    const double x = 20 + (i % 4) * 122, y = 150 + (i / 4) * 14;
    text(cr, item.key, x, y, 9, kPlateKey, 0, true);
    text(cr, item.caption, x + (std::string(item.key).size() > 2 ? 34 : 20), y, 9, kPlateText, 0, false);
  }
}

void printerSwitch(cairo_t* cr, bool on) {
  flatPlate(cr, "printer", 530, 8, 228, 166, 8, kPlate);
  text(cr, "PRINTER", 644, 34, 12, kPlateText, 0.5, true);
  // A toggle lever in its slot.
  fillRect(cr, 628, 52, 32, 80, rgb255(16, 16, 18));
  setColour(cr, rgb255(210, 210, 214));
  roundedRect(cr, 631, on ? 56 : 96, 26, 32, 4);
  cairo_fill(cr);
  text(cr, "ON", 672, 70, 10, on ? rgb255(120, 255, 140) : rgb255(110, 110, 110), 0, true);
  text(cr, "OFF", 672, 126, 10, on ? rgb255(110, 110, 110) : rgb255(255, 190, 90), 0, true);
  text(cr, "Home", 616, 70, 9, kPlateKey, 1, true);
  text(cr, "End", 616, 126, 9, kPlateKey, 1, true);
  lamp(cr, 556, 150, 14, rgb255(255, 200, 60), on);
}

void lampStrip(cairo_t* cr) {
  flatPlate(cr, "lamp strip", 0, 186, 768, 54, 0, kKeyboardStrip);
  struct Label {
    int x;
    const char* name;
    const char* key;
  };
  const Label labels[] = {{90, "LAT", "Ctrl"},  {166, "SHIFT", "Shift"}, {322, "NO ECHO", "F6"},
                          {400, "ON LINE", "F5"}, {480, "CONTROL", "F7"},  {646, "TRANSMIT", ""}};
  for (const Label& l : labels) {
    text(cr, l.name, l.x + 16, 236, 7.5, rgb255(220, 220, 220), 0.5, true);
    text(cr, l.key, l.x + 36, 210, 7.5, kPlateKey, 0, true);
  }
}

// KOI-7: the alternate set gives each Latin letter's code + 32 its Cyrillic capital.
const char* cyrillicOf(char latin) {
  static const char* const kCyr[] = {"Ю", "А", "Б", "Ц", "Д", "Е", "Ф", "Г", "Х", "И", "Й", "К", "Л", "М", "Н", "О",
                                     "П", "Я", "Р", "С", "Т", "У", "Ж", "В", "Ь", "Ы", "З", "Ш", "Э", "Щ", "Ч"};
  if (latin >= '@' && latin <= '^') return kCyr[latin - '@'];
  return "";
}

void keyRow(cairo_t* cr, double x, double y, const std::string& keys, double w) {
  for (char k : keys) {
    keyCap(cr, x, y, w - 4, 42, kLetter, std::string(1, k), cyrillicOf(k), 13);
    x += w;
  }
}

void keys(cairo_t* cr, bool controlLock) {
  flatPlate(cr, "key bed", 8, 246, 560, 258, 8, rgb255(70, 70, 72));
  const double w = 40;
  keyRow(cr, 56, 252, "1234567890-^", w);
  keyRow(cr, 36, 302, "QWERTYUIOP@[", w);
  keyRow(cr, 46, 352, "ASDFGHJKL;:]", w);
  keyRow(cr, 56, 402, "ZXCVBNM,./\\", w);
  keyCap(cr, 14, 252, 38, 42, kRed, "ESC", "F2", 9);
  keyCap(cr, 14, 352, 28, 42, kGrey, "", "", 9);
  // The control lock key ("СУ"), lit while Caps Lock holds it down.
  keyCap(cr, 14, 402, 38, 42, controlLock ? kRed : kGrey, "\u0421\u0423", "Caps", 10, controlLock);
  lamp(cr, 33, 462, 12, rgb255(255, 70, 40), controlLock);
  keyCap(cr, 136, 452, 276, 42, kGrey, "", "Space", 9);
  keyCap(cr, 526, 302, 36, 92, kGrey, "\u21B5", "Enter", 14);
  keyCap(cr, 500, 402, 62, 42, kGrey, "\u2190", "Bksp", 12);
}

void lineSwitches(cairo_t* cr, const KeyboardVariant& v) {
  flatPlate(cr, "line switches", 578, 246, 182, 258, 8, kPlate);
  text(cr, "LINE", 669, 270, 11, kPlateText, 0.5, true);
  auto lever = [&](double x, double y, bool up, const char* top, const char* bottom, const char* key) {
    fillRect(cr, x, y, 26, 64, rgb255(16, 16, 18));
    setColour(cr, rgb255(210, 210, 214));
    roundedRect(cr, x + 3, up ? y + 3 : y + 33, 20, 28, 3);
    cairo_fill(cr);
    text(cr, top, x + 13, y - 6, 8, up ? rgb255(120, 255, 140) : rgb255(120, 120, 120), 0.5, true);
    text(cr, bottom, x + 13, y + 78, 8, up ? rgb255(120, 120, 120) : rgb255(255, 190, 90), 0.5, true);
    text(cr, key, x + 13, y + 92, 8, kPlateKey, 0.5, true);
  };
  lever(608, 298, v.onLine, "ON LINE", "LOCAL", "F5");
  lever(690, 298, v.onLine && v.localEcho, "ECHO", "NO ECHO", "F6");
  // Transparent mode: the control codes are shown, not obeyed.
  flatPlate(cr, "transparent", 596, 412, 146, 34, 5, v.transparent ? rgb255(200, 40, 30) : rgb255(60, 30, 30));
  text(cr, "TRANSPARENT  F7", 669, 434, 10, v.transparent ? rgb255(255, 240, 230) : rgb255(130, 100, 100), 0.5,
       true);
  text(cr, "F8 set-up   F9 reset", 669, 474, 8.5, kPlateText, 0.5, false);
  text(cr, "F2 ESC  F3 DLE  F4 SOH", 669, 488, 8.5, kPlateText, 0.5, false);
}

}  // namespace

cairo_surface_t* drawKeyboard(const KeyboardVariant& v, int scale) {
  cairo_surface_t* s = scaledSurface(768, 512, scale, true);
  cairo_t* cr = unitContext(s, scale);
  brushed(cr, 0, 0, 768, 512, kBody, 0.05);
  legend(cr);
  printerSwitch(cr, v.printerOn);
  lampStrip(cr);
  keys(cr, v.controlLock);
  lineSwitches(cr, v);
  cairo_destroy(cr);
  return s;
}
