#pragma once
// The printed legend of the 15IE keyboard picture: the option keys that work
// while the picture is shown, and the terminal's function and lock keys. Each
// caption is taken word for word from that key's entry in the key map
// (docs/keys.md), so that the plate and the key map tell the same.
struct LegendItem {
  const char* key;
  const char* caption;
};

inline constexpr LegendItem kLegendOptionKeys[] = {
    {"F", "frames per second"}, {"V", "version"},          {"C", "X-Y-tablo"},
    {"L", "LOADR blocks"},      {"S", "segments"},         {"K", "rare commands"},
    {"O", "detection of OP"},   {"R", "detection of RTS"}, {"P", "print small letters"},
    {"E", "E = -0"},            {"M", "memory mode 32 k or 128 k"}, {"D", "delay calibration"},
    {"4", "bit b4"},            {"A", "disassembler"},     {"U", "WAV device"},
    {"W", "WAV recording"},     {"T", "text data file"},   {"B", "binary data file"}};

inline constexpr LegendItem kLegendTerminalKeys[] = {
    {"F1", "keyboard picture"}, {"F5", "on line"},     {"F6", "local echo"},    {"F7", "transparent mode"},
    {"F8", "set-up mode"},      {"F9", "terminal reset"}, {"Ctrl", "character set"}, {"Shift", "shift lock"}};
