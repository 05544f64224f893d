#pragma once
// The data a shell draws from: the pictures (by slot and file), the steps of
// a frame of the display model, rectangles of the logical 840 x 620 space and
// of window pixels, and a decoded picture. Plain data only; the calls that
// fill them are in frontend/front_end.h.
#include <array>
#include <cstdint>
#include <vector>

// Texture slots of the 23 pictures, in load order.
enum PictureSlot : int {
  kSlotFont = 0,
  kSlotPanelGlyphs = 1,
  kSlotMachineTopLeft = 2,
  kSlotMachineTopMiddle = 3,
  kSlotMachineTopRight = 4,
  kSlotMachineBottomLeft = 5,
  kSlotMachineBottomMiddle = 6,
  kSlotMachineBottomRight = 7,
  kSlotMachineCassette = 8,
  kSlotMachineLoading = 9,
  kSlotKeysTopLeft = 10,
  kSlotKeysTopMiddle = 11,
  kSlotKeysPrinterOff = 12,
  kSlotKeysBottomLeft = 13,
  kSlotKeysBottomMiddle = 14,
  kSlotKeysOffLine = 15,
  kSlotKeysOnLine = 16,
  kSlotKeysPrinterOn = 17,
  kSlotKeysOnLineEcho = 18,
  kSlotKeysControlLock = 19,
  kSlotKeysOffLineTransparent = 20,
  kSlotKeysOnLineEchoTransparent = 21,
  kSlotKeysOnLineTransparent = 22,
  kPictureCount = 23,
};

// File names of the pictures, relative to the working directory, by slot.
extern const char* const kPictureFiles[kPictureCount];

// Fixed origins of the Display view (logical units).
constexpr int kScreenX = 20, kScreenY = 34;
constexpr int kStatusX = 20, kStatusY = 10;
// Glyph advances of the two glyph sets.
constexpr int kFontAdvance = 10;
constexpr int kPanelAdvance = 18;
// Font glyphs of the cursor shapes, an empty cell and digit d (16 d + 1).
constexpr int kCursorGlyph = 254;
constexpr int kFontBlank = 7;
constexpr int fontDigit(int d) { return 16 * d + 1; }

// Where a tile of a six-tile picture goes and which part of its texture it shows.
struct TileGeometry {
  float x0, x1, y0, y1;  // logical units, relative to the picture origin
  float s0, s1;          // texture s range
  float tTop, tBottom;   // texture t at the top and bottom edge
};
// Top left, top middle, top right, bottom left, bottom middle, bottom right.
extern const TileGeometry kTileGeometry[6];

struct Colour {
  float r, g, b;
  bool operator==(const Colour&) const = default;
};

enum class GlyphSet { Font, Panel };

// One step of a frame.
struct DrawStep {
  enum class Kind { Glyphs, Tiles } kind = Kind::Glyphs;
  bool blend = false;
  Colour colour{1, 1, 1};
  float x = 0, y = 0;
  // Glyphs: the set and the glyph numbers, drawn one advance apart.
  GlyphSet set = GlyphSet::Font;
  int count = 0;
  std::array<int, 80> glyphs{};
  // Tiles: texture slot of each of the six tiles (order of kTileGeometry).
  std::array<int, 6> tiles{};
  bool operator==(const DrawStep&) const = default;
};

// Which of the three pictures a frame shows (None: an empty frame).
enum class FrameView { None, Display, Keyboard, Machine };

struct Frame {
  FrameView view = FrameView::None;
  std::vector<DrawStep> steps;
  // Equal frames put the same pixels on the screen.
  bool operator==(const Frame&) const = default;
};

// A rectangle of the logical 840 x 620 space: x0 <= x < x1, y0 <= y < y1.
struct Area {
  float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  bool operator==(const Area&) const = default;
};

// A rectangle of window pixels with the origin at the bottom left, as
// glScissor and the sub-buffer copy take it.
struct PixelRect {
  int x = 0, y = 0, width = 0, height = 0;
  bool operator==(const PixelRect&) const = default;
};

// A picture decoded to RGB rows.
struct RgbPicture {
  int width = 0, height = 0;
  std::vector<unsigned char> rgb;  // 3 bytes a pixel, bottom row first
};

// Largest width or height accepted (the pictures are 256 x 256).
constexpr int kBmpMaxSide = 8192;
