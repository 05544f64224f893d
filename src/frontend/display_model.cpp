// The display model: which tiles, glyphs and colours a frame of the Display
// or Machine view shows, with the clock, FPS and blink state that drawing
// advances.
#include "frontend/display_model.h"
#include "frontend/front_end.h"

#include <algorithm>

#include "core/indicator.h"
#include "core/machine.h"
#include "frontend/panel_keys.h"

// Works out what a frame shows as a list of drawing steps, without drawing anything itself.
// computeFrame empties the frame, advances the clock, blink and FPS state, then lets one of
// displayView, keyboardPicture and machineView append its steps. State that must last from frame
// to frame, such as timers, blink phase and glyph lines, lives in the machine's display part.
// initStatusLines lays out the fixed cells of the status and FPS lines, and updateClockAndFps
// later overwrites the changing ones.
const char* const kPictureFiles[kPictureCount] = {
    "bmp/15ie-shrift_white.bmp",
    "bmp/64_pozicii_v4_256x256.bmp",
    "bmp/0_0_detriha.bmp",
    "bmp/256_0_detriha.bmp",
    "bmp/512_0_detriha.bmp",
    "bmp/0_256_detriha.bmp",
    "bmp/256_256_detriha.bmp",
    "bmp/512_256_detriha.bmp",
    "bmp/512_0_detriha_s_kassetoj.bmp",
    "bmp/512_0_detriha_loading.bmp",
    "bmp/d_klav_0-0.bmp",
    "bmp/d_klav_256-0.bmp",
    "bmp/d_klav_512-0_vykl.bmp",
    "bmp/d_klav_0-256.bmp",
    "bmp/d_klav_256-256.bmp",
    "bmp/d_klav_512-256_duplin.bmp",
    "bmp/d_klav_512-256.bmp",
    "bmp/d_klav_512-0_vkl.bmp",
    "bmp/d_klav_512-256_dup.bmp",
    "bmp/d_klav_0-256_su.bmp",
    "bmp/d_klav_512-256_duplinred.bmp",
    "bmp/d_klav_512-256_dup_red.bmp",
    "bmp/d_klav_512-256_red.bmp",
};

// The tiles overlap or leave out a sliver of texture so that no seam shows.
const TileGeometry kTileGeometry[6] = {
    {0, 256.2f, 0, 256.2f, 0, 0.999f, 1, 0.001f},
    {256, 512.1f, 0, 256.2f, 0, 1, 1, 0.001f},
    {512, 768, 0, 256.2f, 0.02f, 1, 1, 0.001f},
    {0, 256, 256, 512, 0, 0.999f, 0.998f, 0},
    {255.8f, 512.1f, 256, 512, 0.001f, 1, 0.998f, 0},
    {511.9f, 768, 256, 512, 0.02f, 1, 0.998f, 0},
};

namespace {

constexpr uint32_t kBlinkMs = 200;
constexpr Colour kTextGlow{0.4f, 1, 0.4f};
constexpr Colour kTextCore{0, 1, 0};
constexpr Colour kCursorColour{0.1f, 1, 0.1f};
constexpr Colour kFpsColour{0.9f, 0.9f, 0.9f};
constexpr Colour kWhite{1, 1, 1};

// Panel glyphs of the panel's lamps and keys.
constexpr int kKeyLampLit = 60, kKeyLampDark = 61;    // character-set and shift lamps
constexpr int kLineLampLit = 62, kLineLampDark = 63;  // line, echo and transparent lamps
constexpr int kTransmitLit = 58, kTransmitDark = 59;

// Positions of the eleven single glyphs of the panel, relative to its origin.
struct Point {
  int x, y;
};
constexpr Point kTapeLampAt{105, 55}, kOverflowLampAt{105, 95}, kWaitLampAt{105, 135};
constexpr Point kTetradLampAt[4] = {{35, 236}, {70, 236}, {105, 236}, {140, 236}};
constexpr Point kLine1At{180, 51}, kLine2At{180, 137};

const int kBlankLine[16] = {kGlyphBlank, kGlyphBlank, kGlyphBlank, kGlyphBlank, kGlyphBlank, kGlyphBlank,
                            kGlyphBlank, kGlyphBlank, kGlyphBlank, kGlyphBlank, kGlyphBlank, kGlyphBlank,
                            kGlyphBlank, kGlyphBlank, kGlyphBlank, kGlyphBlank};

// Copies the glyph numbers into the step, so callers may pass the address of a local variable. The
// count is cut to 80, the size of the step's array.
DrawStep glyphs(GlyphSet set, float x, float y, const int* g, int n, Colour c, bool blend) {
  DrawStep s;
  s.kind = DrawStep::Kind::Glyphs;
  s.set = set;
  s.x = x;
  s.y = y;
  s.colour = c;
  s.blend = blend;
  s.count = std::min(n, 80);
  std::copy(g, g + s.count, s.glyphs.begin());
  return s;
}

// Every text line of the terminal is drawn twice, one unit apart, for a bold, glowing look.
void glowingText(Frame& f, float x, float y, const int* g, int n, Colour first, Colour second) {
  f.steps.push_back(glyphs(GlyphSet::Font, x, y, g, n, first, true));
  f.steps.push_back(glyphs(GlyphSet::Font, x + 1, y, g, n, second, true));
}

void fpsLine(Machine& m, Frame& f) {
  // 34 - 24 = 10 puts this on the row of the status line, whose first eight cells initStatusLines
  // leaves blank.
  glowingText(f, kScreenX, kScreenY - 24, m.display.fpsLine, 8, kFpsColour, kFpsColour);
}

void panelGlyph(Machine& m, Frame& f, Point at, int glyph) {
  f.steps.push_back(glyphs(GlyphSet::Panel, m.display.panelOriginX + at.x, m.display.panelOriginY + at.y, &glyph,
                           1, kWhite, false));
}

void tiles(Machine& m, Frame& f, std::array<int, 6> slots) {
  DrawStep s;
  s.kind = DrawStep::Kind::Tiles;
  s.x = m.display.panelOriginX;
  s.y = m.display.panelOriginY;
  s.colour = kWhite;
  s.blend = false;
  s.tiles = slots;
  f.steps.push_back(s);
}

void displayView(Machine& m, Frame& f) {
  const TerminalState& t = m.terminal;
  const DisplayState& d = m.display;
  f.view = FrameView::Display;
  glowingText(f, kStatusX, kStatusY, d.statusLine, 80, kTextGlow, kTextCore);

  int cx, cy;
  if (t.setupMode == 0) {
    // One column is 10 units wide and one row 24 high: column 3, row 2 gives x = 50, y = 82.
    cx = t.cursorCol * 10 + kScreenX;
    cy = t.cursorRow * 24 + kScreenY;
  } else {
    static constexpr int kFieldX[4] = {350, 480, 570, 660};
    // The clamp keeps the index within the four entries whatever setupField holds; field 2 gives
    // 20 + 480 = 500.
    cx = kStatusX + kFieldX[std::clamp(t.setupField, 1, 4) - 1];
    cy = kStatusY;
  }
  // In the other half of the blink, cursorAlternates is added to the glyph number, so 0 gives a
  // steady cursor and another value a second shape.
  int cursor = d.blinkPhase > 0 ? kCursorGlyph : kCursorGlyph + d.cursorAlternates;
  f.steps.push_back(glyphs(GlyphSet::Font, cx, cy, &cursor, 1, kCursorColour, true));

  // Blinking swaps the whole 24 x 80 glyph array, not single cells, and happens only in
  // transparent mode; otherwise screenGlyphs is shown in both phases.
  const bool blinkHidden = t.transparentMode && d.blinkPhase <= 0;
  const int* rows = blinkHidden ? t.blinkGlyphs : t.screenGlyphs;
  for (int r = 0; r < 24; ++r)
    glowingText(f, kScreenX, kScreenY + 24 * r, rows + 80 * r, 80, kTextGlow, kTextCore);

  if (d.showFps) fpsLine(m, f);
}

int keyboardBottomRight(const TerminalState& t) {
  // Off line is tested first because its pictures do not differ by echo; localEcho matters once
  // the terminal is on line.
  if (t.onLine == 0) return t.transparentMode ? kSlotKeysOffLineTransparent : kSlotKeysOffLine;
  if (t.localEcho == 0) return t.transparentMode ? kSlotKeysOnLineTransparent : kSlotKeysOnLine;
  return t.transparentMode ? kSlotKeysOnLineEchoTransparent : kSlotKeysOnLineEcho;
}

void keyboardPicture(Machine& m, Frame& f) {
  TerminalState& t = m.terminal;
  // Setup has no keyboard picture. This frame stays empty with view None, and clearing
  // keyboardShown sends the next one to displayView, where the setup cursor is placed.
  if (t.setupMode) {
    m.display.keyboardShown = 0;
    return;
  }
  f.view = FrameView::Keyboard;
  // Taken from the host on each keyboard frame, and before the tiles, since the bottom left
  // picture depends on it.
  t.controlLock = m.host->capsLockOn() ? 1 : 0;
  if (m.display.showFps) fpsLine(m, f);
  tiles(m, f,
        {kSlotKeysTopLeft, kSlotKeysTopMiddle, m.printer.printerOn >= 1 ? kSlotKeysPrinterOn : kSlotKeysPrinterOff,
         t.controlLock > 0 ? kSlotKeysControlLock : kSlotKeysBottomLeft, kSlotKeysBottomMiddle,
         keyboardBottomRight(t)});
  // The lamps differ in sense: this one is lit when altCharset is 0, the next when shiftToggle is
  // not 0.
  panelGlyph(m, f, {90, 198}, t.altCharset == 0 ? kKeyLampLit : kKeyLampDark);
  panelGlyph(m, f, {166, 198}, t.shiftToggle == 0 ? kKeyLampDark : kKeyLampLit);
  // Lit only when on line without local echo, while the next lamp is lit whenever the terminal is
  // on line.
  panelGlyph(m, f, {322, 196}, t.onLine == 0 ? kLineLampDark : (t.localEcho == 0 ? kLineLampLit : kLineLampDark));
  panelGlyph(m, f, {400, 196}, t.onLine == 0 ? kLineLampDark : kLineLampLit);
  panelGlyph(m, f, {480, 196}, t.transparentMode == 0 ? kLineLampLit : kLineLampDark);
  panelGlyph(m, f, {646, 196}, t.transmitMode > 0 ? kTransmitLit : kTransmitDark);
}

int machineTopRight(const Machine& m) {
  // An open file decides first; tapeMoving has no effect on the picture without one.
  if (!m.tape.openedFileIn) return kSlotMachineTopRight;
  return m.display.tapeMoving ? kSlotMachineLoading : kSlotMachineCassette;
}

void machineView(Machine& m, Frame& f) {
  DisplayState& d = m.display;
  f.view = FrameView::Machine;
  if (d.showFps) fpsLine(m, f);
  tiles(m, f,
        {kSlotMachineTopLeft, kSlotMachineTopMiddle, machineTopRight(m), kSlotMachineBottomLeft,
         kSlotMachineBottomMiddle, kSlotMachineBottomRight});
  // The lamp fields, like switchGlyph and keyGlyph below, already hold glyph numbers of the panel
  // set, so they are passed on unchanged.
  panelGlyph(m, f, kTapeLampAt, m.tapeLamp);
  panelGlyph(m, f, kOverflowLampAt, m.overflowLamp);
  panelGlyph(m, f, kWaitLampAt, m.waitLamp);
  for (int i = 0; i < 4; ++i) panelGlyph(m, f, kTetradLampAt[i], d.switchGlyph[i]);
  for (int i = 0; i < 4; ++i) panelGlyph(m, f, {kModeKeyPlaces[i].x, kModeKeyPlaces[i].y}, d.keyGlyph[i]);

  // This overwrites the stored indicator lines, not a copy: the earlier digits are gone and do not
  // return by themselves when the machine stops.
  if (m.machineRunning && m.showWhileRunning == 0) {
    std::fill(std::begin(d.indicatorLine1), std::end(d.indicatorLine1), kGlyphBlank);
    std::fill(std::begin(d.indicatorLine2), std::end(d.indicatorLine2), kGlyphBlank);
  }
  const float ox = d.panelOriginX, oy = d.panelOriginY;
  f.steps.push_back(glyphs(GlyphSet::Panel, ox + kLine1At.x, oy + kLine1At.y, d.indicatorLine1, 16, kWhite, false));
  // A pointer is enough for the blink: it can turn to kBlankLine while the stored digits stay as
  // they are.
  const int* line2 = d.indicatorLine2;
  // An overflow with the machine stopped makes line 2 blink.
  if (m.overflowLamp == kLampLit && m.programMode == 0 && !m.machineRunning) {
    blinkTick(m);
    if (d.blinkPhase > 0) line2 = kBlankLine;
  }
  f.steps.push_back(glyphs(GlyphSet::Panel, ox + kLine2At.x, oy + kLine2At.y, line2, 16, kWhite, false));
}

void setClockDigits(DisplayState& d, const int digits[6]) {
  // Cells 74 and 77 are skipped, which leaves a gap between hours, minutes and seconds.
  static constexpr int kAt[6] = {72, 73, 75, 76, 78, 79};
  for (int i = 0; i < 6; ++i) d.statusLine[kAt[i]] = fontDigit(digits[i]);
}

}  // namespace

// Unsigned subtraction keeps the elapsed time right when the tick count wraps past 32 bits. The
// comparison is strict, so the phase is due from 201 ms on.
bool blinkDue(const Machine& m, uint32_t now) { return now - m.display.blinkTimer > kBlinkMs; }

uint32_t untilBlinkDue(const Machine& m, uint32_t now) {
  const uint32_t since = now - m.display.blinkTimer;
  // The 1 matches the strict comparison in blinkDue: after 150 ms the answer is 51, and 201 ms is
  // the first moment that counts as due.
  return since > kBlinkMs ? 0 : kBlinkMs + 1 - since;
}

bool blinkTick(Machine& m) {
  uint32_t now = m.host->tickCount();
  if (!blinkDue(m, now)) return false;
  m.display.blinkTimer = now;
  // The phase is carried by its sign, so it has to start at a value other than 0; negating 0 would
  // never blink.
  m.display.blinkPhase = -m.display.blinkPhase;
  return true;
}

void initStatusLines(Machine& m) {
  DisplayState& d = m.display;
  std::fill(std::begin(d.statusLine), std::end(d.statusLine), kFontBlank);
  d.statusLine[27] = fontDigit(9);
  d.statusLine[29] = fontDigit(6);
  d.statusLine[31] = fontDigit(0);
  d.statusLine[33] = fontDigit(0);
  // Four groups of four digits, each digit followed by a blank.
  for (int group : {36, 45, 54, 63})
    for (int i = 0; i < 4; ++i) d.statusLine[group + 2 * i] = fontDigit(0);
  const int zeros[6] = {};
  setClockDigits(d, zeros);
  // The last three entries equal fontDigit(0); they are cells 5 to 7, which updateClockAndFps
  // fills with the frame rate.
  static constexpr int kFps[8] = {98, 3, 51, 161, 7, 1, 1, 1};
  std::copy(std::begin(kFps), std::end(kFps), d.fpsLine);
}

void updateClockAndFps(Machine& m) {
  DisplayState& d = m.display;
  const TerminalState& t = m.terminal;
  const uint32_t now = m.host->tickCount();
  d.lastFrameTick = now;

  // Hours, minutes and seconds since the clock start, in whole seconds; the
  // clock starts again at 0 when it would reach 100 hours.
  uint32_t s = (now - d.clockBase) / 1000;
  // s / 36000 is the tens digit of the hours. At 360000 seconds it would be 10, which does not fit
  // one cell, so clockBase moves to now.
  if (s / 36000 > 9) {
    s = 0;
    d.clockBase = now;
  }
  // Each divisor brings one digit to the units place, and % 6 or % 10 cuts off those above it:
  // 45296 seconds gives 1 2 3 4 5 6, or 12:34:56.
  const int digits[6] = {int(s / 36000),     int(s / 3600 % 10), int(s / 600 % 6),
                         int(s / 60 % 10),   int(s / 10 % 6),    int(s % 10)};
  setClockDigits(d, digits);
  // These six cells belong to the four groups laid out by initStatusLines; the other ten cells of
  // the groups are not touched here.
  d.statusLine[36] = fontDigit(t.wrapToTop ? 1 : 0);
  d.statusLine[38] = fontDigit(t.setupSwitch38 ? 1 : 0);
  d.statusLine[49] = fontDigit(t.escMode ? 1 : 0);
  d.statusLine[56] = fontDigit(t.setupSwitch56 ? 1 : 0);
  d.statusLine[58] = fontDigit(t.crNewline ? 1 : 0);
  d.statusLine[67] = fontDigit(t.lineEndSwitch ? 1 : 0);

  // The same step as blinkTick, but with the time already read, so that clock, blink and FPS of a
  // frame share one moment.
  if (blinkDue(m, now)) {
    d.blinkTimer = now;
    d.blinkPhase = -d.blinkPhase;
  }

  ++d.fpsCount;
  // The count is published once more than a second has passed and is not scaled to the exact time.
  // Until then the line keeps showing the previous rate.
  if (now - d.fpsTimer > 1000) {
    d.fps = d.fpsCount;
    d.fpsCount = 0;
    d.fpsTimer = now;
    // Only three cells are free for the number, so the shown value stops at 999 while the stored
    // fps keeps the full count. A rate of 75 prints as 0 7 5.
    const int fps = std::min(d.fps, 999);
    d.fpsLine[5] = fontDigit(fps / 100);
    d.fpsLine[6] = fontDigit(fps % 100 / 10);
    d.fpsLine[7] = fontDigit(fps % 10);
  }
}

void computeFrame(Machine& m, Frame& f) {
  // The reset is needed because a Frame may be reused and keyboardPicture can return without
  // setting a view; the steps of the last frame would otherwise remain.
  f.view = FrameView::None;
  f.steps.clear();
  // Runs before the view is chosen, so the builders below see this frame's digits and blink phase.
  updateClockAndFps(m);
  if (m.display.viewMode == kViewDisplay && m.display.keyboardShown == 0)
    displayView(m, f);
  else if (m.display.viewMode == kViewDisplay)
    keyboardPicture(m, f);
  else
    machineView(m, f);
}
