#pragma once
// The numbers the page's script and this shell exchange through the bridge
// besides the machine's own (menu ids, box kinds): the page's script takes
// them from the constants file that tools/page-constants writes from this
// header, so both sides name the same values.

// The modifiers that come with a key of the page (bits).
inline constexpr int kPageShift = 1, kPageCtrl = 2, kPageCapsLock = 4;

// What the Debug panel asks of the monitor.
enum class MonitorRequestKind : int { Line, Stop, ClickRow, Views };

// What the page drew since start-up, for scripts: frames shown, of them
// whole pictures, pixels drawn, frames drawn into the WebGL canvas.
enum class FrameStat : int { Frames, Whole, Pixels, Canvas };
