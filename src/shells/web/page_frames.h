#pragma once
// Frames from the machine's thread to the page's main thread, which owns the
// WebGL context: the machine hands over each new frame; the page draws the
// latest one in its next turn, only the part that changed when it can.
struct Frame;

// The machine's thread: the frame to show next (an empty frame: black).
void postFrame(const Frame& frame);
