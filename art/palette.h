#pragma once
// Colours shared by the panel glyphs and the two large pictures: a glyph drawn
// over a picture must carry the picture's own colour around it.
#include "drawing.h"

// Face of the D3-28 control panel behind its lamps and mode keys.
constexpr Rgb kPanelFace = rgb255(196, 191, 176);
// Dark glass of the indicator window.
constexpr Rgb kIndicatorGlass = rgb255(10, 18, 16);
// Lamp strip of the 15IE keyboard.
constexpr Rgb kKeyboardStrip = rgb255(58, 60, 62);
// Indicator segments (cyan-green vacuum fluorescent tubes), lit and unlit
// (shining faintly through the glass, as on a real tube).
constexpr Rgb kSegmentLit = rgb255(120, 255, 210);
constexpr Rgb kSegmentUnlit = rgb255(16, 30, 27);
// The lamps of the panel, the keyboard and the cassette drive.
constexpr Rgb kLampRed = rgb255(255, 70, 40);
constexpr Rgb kLampYellow = rgb255(255, 200, 60);
constexpr Rgb kLampGreen = rgb255(90, 255, 110);
