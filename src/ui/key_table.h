#pragma once
// The PC keys the machine knows, as Windows virtual-key numbers, and how each
// shell names them: the window by FLTK's key symbols (X keysyms), the page by
// the DOM's KeyboardEvent.code (the key's place, whatever the layout prints on
// it). One table serves both shells.
#include <string_view>

// FLTK key symbols the table uses (FLTK's values are X keysyms; the window
// shell checks them against its toolkit header).
namespace fltk_key {
constexpr int F = 0xffbd, KP = 0xff80, KP_Enter = 0xff8d;
constexpr int Escape = 0xff1b, Enter = 0xff0d, BackSpace = 0xff08, Tab = 0xff09;
constexpr int Shift_L = 0xffe1, Shift_R = 0xffe2, Control_L = 0xffe3, Control_R = 0xffe4;
constexpr int Alt_L = 0xffe9, Alt_R = 0xffea, Caps_Lock = 0xffe5;
constexpr int Page_Up = 0xff55, Page_Down = 0xff56, End = 0xff57, Home = 0xff50;
constexpr int Left = 0xff51, Up = 0xff52, Right = 0xff53, Down = 0xff54;
constexpr int Insert = 0xff63, Delete = 0xffff;
}  // namespace fltk_key

// FLTK key symbol -> virtual key (0 when the key has none).
int virtualKeyOfFltkKey(int key);
// KeyboardEvent.code ("KeyA", "Digit5", "ArrowUp", "NumpadAdd") -> virtual key
// (0 when the key has none).
int virtualKeyOfDomCode(std::string_view code);
